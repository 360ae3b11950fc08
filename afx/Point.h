// afx/Point.h: CPoint, CSize and CRect, the Win32 POINT, SIZE and RECT with constructors.
#pragma once
#include <windows.h>

// Adds constructors to the Win32 structures but no data or virtual functions, so each class keeps
// its base's layout; default construction zeroes the fields.
class CPoint : public POINT
{
public:
    CPoint() { x = 0; y = 0; }
    CPoint(int initX, int initY) { x = initX; y = initY; }
    CPoint(POINT initPt) { x = initPt.x; y = initPt.y; }
};

class CSize : public SIZE
{
public:
    CSize() { cx = 0; cy = 0; }
    CSize(int initCX, int initCY) { cx = initCX; cy = initCY; }
};

class CRect : public RECT
{
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
    CRect(const RECT& srcRect) { *static_cast<RECT*>(this) = srcRect; }

    // Nothing reorders the edges: left 30 and right 10 give -20.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }

    // Points into this object, so a callee's writes change it directly; a const CRect converts
    // only to LPCRECT.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }
};
