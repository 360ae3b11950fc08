// dialog/RedrawSuspended.h: a window's repainting held off while it changes, so that it
// paints once, at the end, what it ends up showing.
#pragma once
#include "afx/Wnd.h"

// Holds off a window's repainting (WM_SETREDRAW) for the guard's lifetime. Guards of one window
// nest through a count the window's owner keeps: the outermost one turns repainting back on and
// has the whole window painted again.
class RedrawSuspended
{
public:
    RedrawSuspended(CWnd& wnd, int& depth) : m_wnd(wnd), m_depth(depth)
    {
        if (m_depth++ == 0)
            m_wnd.SetRedraw(FALSE);
    }
    ~RedrawSuspended()
    {
        if (--m_depth == 0) {
            m_wnd.SetRedraw(TRUE);
            m_wnd.Invalidate();
        }
    }
    RedrawSuspended(const RedrawSuspended&) = delete;
    RedrawSuspended& operator=(const RedrawSuspended&) = delete;

private:
    CWnd& m_wnd;
    int& m_depth;
};
