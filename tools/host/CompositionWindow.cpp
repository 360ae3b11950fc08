// tools/host/CompositionWindow.cpp: the composition window: header fields, body, menus,
// and the dispatch of the plug-in's commands.
#include "tools/host/CompositionWindow.h"
#include "tools/host/HostState.h"
#include "tools/host/Plugin.h"

namespace {

// Builds the main window with its menus and address fields, routes commands, and gives the rest of
// the host access to the fields by id. Creating the window runs WM_CREATE, which makes the header
// strip, its two fields and the body; WM_SIZE then places them. A menu choice arrives as
// WM_COMMAND and is tried against the plug-in's registrations before the host's own commands. The
// handles, exit code and write counts are file-wide, so the code serves one window at a time.
const char WINDOW_CLASS[] = "TamselSendWnd";
const char HEADER_CLASS[] = "TamselHeader";
const int BODY_ID = 1003;
const int TO_LABEL_ID = 1011;
const int CC_LABEL_ID = 1012;
const int HEADER_HEIGHT = 56;

// The host's own commands.
enum
{
    // Names without a number count up from the one before: ID_EDIT_UNDO is 111, so cut, copy and
    // paste are 112, 113 and 114. All stay below 40001, where registered commands begin, because
    // OnCommand tries those first.
    ID_FILE_SEND = 101, ID_FILE_CLOSE, ID_EDIT_UNDO = 111, ID_EDIT_CUT, ID_EDIT_COPY,
    ID_EDIT_PASTE, ID_VIEW_TOOLBAR = 121, ID_VIEW_STATUSBAR, ID_TOOL_SIGNATURE = 131,
    ID_TOOL_OPTIONS, ID_HELP_ABOUT = 141,
};

HWND s_window = nullptr;
HMENU s_menuBar = nullptr;
HMENU s_editMenu = nullptr;
HMENU s_bodyMenu = nullptr;
HMENU s_headerMenu = nullptr;
HMENU s_menuWithoutDropDown = nullptr;
int s_exitCode = 0;
WNDPROC s_editProc = nullptr;
int s_toWrites = 0;
int s_ccWrites = 0;

// An item with id 0 becomes a separator and its text is ignored, so no command may use 0.
HMENU MakePopup(std::initializer_list<std::pair<UINT, const char*>> items)
{
    HMENU menu = CreatePopupMenu();
    for (const auto& item : items) {
        if (item.first == 0)
            AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuA(menu, MF_STRING, item.first, item.second);
    }
    return menu;
}

void AppendPopup(HMENU bar, HMENU popup, const char* text)
{
    AppendMenuA(bar, MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup), text);
}

// The captions are Shift_JIS bytes. A trail byte that is also a hex digit must be escaped too: the
// second byte of ツ is 0x63, the letter c, and "\x83c" would be read as one longer escape.
void BuildMenus()
{
    HMENU file = MakePopup({
        {ID_FILE_SEND, "\x91\x97\x90M(&S)"},                                 // 送信(&S)
        {ID_FILE_CLOSE, "\x95\xc2\x82\xb6\x82\xe9(&C)"},                      // 閉じる(&C)
    });
    s_editMenu = MakePopup({
        {ID_EDIT_UNDO, "\x8c\xb3\x82\xc9\x96\xdf\x82\xb7(&U)"},               // 元に戻す(&U)
        {0, nullptr},
        {ID_EDIT_CUT, "\x90\xd8\x82\xe8\x8e\xe6\x82\xe8(&T)"},                // 切り取り(&T)
        {ID_EDIT_COPY, "\x83R\x83s\x81[(&C)"},                                // コピー(&C)
        {ID_EDIT_PASTE, "\x93\x5c\x82\xe8\x95t\x82\xaf(&P)"},                 // 貼り付け(&P)
    });
    HMENU view = MakePopup({
        {ID_VIEW_TOOLBAR, "\x83\x63\x81[\x83\x8b \x83o\x81[(&T)"},            // ツール バー(&T)
        {ID_VIEW_STATUSBAR, "\x83X\x83\x65\x81[\x83^\x83X \x83o\x81[(&S)"},   // ステータス バー(&S)
    });
    HMENU tools = MakePopup({
        {ID_TOOL_SIGNATURE, "\x8f\x90\x96\xbc\x82\xcc\x91}\x93\xfc(&G)"},     // 署名の挿入(&G)
        {ID_TOOL_OPTIONS, "\x83I\x83v\x83V\x83\x87\x83\x93(&O)"},             // オプション(&O)
    });
    HMENU help = MakePopup({
        {ID_HELP_ABOUT, "\x83o\x81[\x83W\x83\x87\x83\x93\x8f\xee\x95\xf1(&A)"},  // バージョン情報(&A)
    });
    s_menuBar = CreateMenu();
    // The order of these calls fixes the positions, counted from 0, by which the plug-in finds a
    // drop-down: Tools must stay fourth.
    AppendPopup(s_menuBar, file, "\x83t\x83@\x83\x43\x83\x8b(&F)");   // ファイル(&F)
    AppendPopup(s_menuBar, s_editMenu, "\x95\xd2\x8fW(&E)");          // 編集(&E)
    AppendPopup(s_menuBar, view, "\x95\x5c\x8e\xa6(&V)");             // 表示(&V)
    AppendPopup(s_menuBar, tools, "\x83\x63\x81[\x83\x8b(&T)");       // ツール(&T)
    AppendPopup(s_menuBar, help, "\x83w\x83\x8b\x83v(&H)");           // ヘルプ(&H)

    s_bodyMenu = MakePopup({
        {ID_EDIT_CUT, "\x90\xd8\x82\xe8\x8e\xe6\x82\xe8(&T)"},                // 切り取り(&T)
        {ID_EDIT_COPY, "\x83R\x83s\x81[(&C)"},                                // コピー(&C)
        {ID_EDIT_PASTE, "\x93\x5c\x82\xe8\x95t\x82\xaf(&P)"},                 // 貼り付け(&P)
    });
    s_headerMenu = MakePopup({
        {ID_EDIT_COPY, "\x83R\x83s\x81[(&C)"},                                // コピー(&C)
        {ID_EDIT_PASTE, "\x93\x5c\x82\xe8\x95t\x82\xaf(&P)"},                 // 貼り付け(&P)
    });
    s_menuWithoutDropDown = CreateMenu();
    AppendMenuA(s_menuWithoutDropDown, MF_STRING, ID_FILE_SEND, "\x91\x97\x90M(&S)");
    AppendMenuA(s_menuWithoutDropDown, MF_STRING, ID_FILE_CLOSE, "\x95\xc2\x82\xb6\x82\xe9(&C)");
    AppendMenuA(s_menuWithoutDropDown, MF_STRING, ID_EDIT_UNDO, "\x8c\xb3\x82\xc9\x96\xdf\x82\xb7(&U)");
    AppendMenuA(s_menuWithoutDropDown, MF_STRING, ID_TOOL_OPTIONS, "\x83I\x83v\x83V\x83\x87\x83\x93(&O)");
}

// The child starts with no size and stays invisible in effect until Layout places it. The id
// travels in the menu parameter, as Windows expects for child windows, and GetDlgItem finds the
// child by it later.
HWND MakeChild(HWND parent, const char* className, const char* text, DWORD style, int id)
{
    HWND child = CreateWindowExA(0, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                                 parent, reinterpret_cast<HMENU>(INT_PTR(id)),
                                 reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(parent, GWLP_HINSTANCE)),
                                 nullptr);
    SendMessageA(child, WM_SETFONT, WPARAM(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return child;
}

// The fields count the writes they get, so that a script tells a text written back
// unchanged from one left alone.
LRESULT CALLBACK FieldProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam)
{
    // SetWindowTextA arrives here as WM_SETTEXT, while typed characters do not, so only whole-text
    // writes count.
    if (message == WM_SETTEXT)
        ++(GetDlgCtrlID(field) == TO_FIELD_ID ? s_toWrites : s_ccWrites);
    return CallWindowProcA(s_editProc, field, message, wParam, lParam);
}

// Call this once for each field. Both fields are plain EDIT controls with the same original
// procedure, so one s_editProc serves them; a second call on the same field would store FieldProc
// itself and make it call itself endlessly.
void CountWrites(HWND field)
{
    s_editProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(field, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FieldProc)));
}

void CreateChildren(HWND window)
{
    HWND header = MakeChild(window, HEADER_CLASS, "", WS_CLIPCHILDREN, HEADER_ID);
    MakeChild(header, "STATIC", "To:", SS_LEFT, TO_LABEL_ID);
    CountWrites(MakeChild(header, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, TO_FIELD_ID));
    MakeChild(header, "STATIC", "Cc:", SS_LEFT, CC_LABEL_ID);
    CountWrites(MakeChild(header, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, CC_FIELD_ID));
    MakeChild(window, "EDIT", "", WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, BODY_ID);
}

// The header takes the top 56 pixels and the body the rest. At a width of 700 a field starts at 44
// and is 648 wide, ending at 692, which leaves the same margin of 8 as on the left.
void Layout(HWND window, int width, int height)
{
    HWND header = GetDlgItem(window, HEADER_ID);
    MoveWindow(header, 0, 0, width, HEADER_HEIGHT, TRUE);
    MoveWindow(GetDlgItem(header, TO_LABEL_ID), 8, 8, 32, 16, TRUE);
    MoveWindow(GetDlgItem(header, TO_FIELD_ID), 44, 5, width - 52, 21, TRUE);
    MoveWindow(GetDlgItem(header, CC_LABEL_ID), 8, 32, 32, 16, TRUE);
    MoveWindow(GetDlgItem(header, CC_FIELD_ID), 44, 29, width - 52, 21, TRUE);
    MoveWindow(GetDlgItem(window, BODY_ID), 0, HEADER_HEIGHT, width, height - HEADER_HEIGHT, TRUE);
}

void OnCommand(HWND window, UINT id)
{
    // Notifications from the edit controls come through here as well; their ids 1001 to 1003 match
    // nothing and are dropped.
    if (const CommandRegistration* registration = FindRegistration(id)) {
        SetCommandPending(false);
        PluginCommand callback = registration->callback;
        // Takes over from the pending flag, so the call still counts as running while the callback
        // shows a dialog with its own message loop. The callback was copied out first because a
        // registration made during the call can move the vector's elements.
        PluginCall call;
        callback(window, id);
        return;
    }
    switch (id) {
    case ID_FILE_CLOSE: DestroyWindow(window); break;
    case ID_HELP_ABOUT: ShowPluginVersion(window); break;
    }
}

void OnContextMenu(HWND window, HWND clicked, int x, int y)
{
    HMENU menu = GetDlgCtrlID(clicked) == BODY_ID ? s_bodyMenu : s_headerMenu;
    TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, x, y, 0, window, nullptr);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        CreateChildren(window);
        return 0;
    case WM_SIZE:
        Layout(window, LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_COMMAND:
        OnCommand(window, LOWORD(wParam));
        return 0;
    case WM_CONTEXTMENU:
        // Screen coordinates are negative on a monitor left of or above the main one: LOWORD gives
        // 65526 for -10, and the cast to short restores the sign.
        OnContextMenu(window, reinterpret_cast<HWND>(wParam), short(LOWORD(lParam)), short(HIWORD(lParam)));
        return 0;
    case WM_DESTROY:
        // From here on CompositionWindow returns null and Field finds nothing. The exit code is
        // read now, so SetExitCode must come before the window is destroyed.
        s_window = nullptr;
        PostQuitMessage(s_exitCode);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Null once the field or the child holding it has been removed.
HWND Field(int id)
{
    HWND header = GetDlgItem(s_window, HEADER_ID);
    return header != nullptr ? GetDlgItem(header, id) : nullptr;
}

// The header's context menu is the main window's business.
LRESULT CALLBACK HeaderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The fields notify their direct parent, which is the header, so their messages need passing
    // on to reach WindowProc.
    if (message == WM_CONTEXTMENU || message == WM_COMMAND)
        return SendMessageA(GetParent(window), message, wParam, lParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

HWND CreateCompositionWindow(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = WINDOW_CLASS;
    RegisterClassA(&windowClass);
    windowClass.lpfnWndProc = HeaderProc;
    windowClass.lpszClassName = HEADER_CLASS;
    RegisterClassA(&windowClass);

    BuildMenus();
    // WM_CREATE runs inside this call, so both classes must be registered and the menu bar built
    // by now. s_window is still null during it, which is why CreateChildren takes the window as a
    // parameter.
    s_window = CreateWindowExA(0, WINDOW_CLASS, "Tamsel - \x90V\x8bK\x83\x81\x81[\x83\x8b",  // 新規メール
                               WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20, 720, 560, nullptr,
                               s_menuBar, instance, nullptr);
    ShowWindow(s_window, SW_SHOW);
    UpdateWindow(s_window);
    return s_window;
}

HWND CompositionWindow()
{
    return s_window;
}

void SetExitCode(int code)
{
    s_exitCode = code;
}

HMENU HostMenu(int kind)
{
    switch (kind) {
    case 301: return s_menuBar;
    case 302: return s_bodyMenu;
    case 303: return s_headerMenu;
    default: return s_editMenu;
    }
}

HMENU MenuWithoutDropDown()
{
    return s_menuWithoutDropDown;
}

bool FieldExists(int id)
{
    return Field(id) != nullptr;
}

// A missing field gives an empty text, just like an empty one; FieldExists tells them apart. The
// buffer has one byte more for the terminating null, and the text is then cut to the count really
// copied: "abc" needs 4 bytes and ends as 3.
std::string FieldText(int id)
{
    HWND field = Field(id);
    std::string text(std::size_t(GetWindowTextLengthA(field)) + 1, '\0');
    text.resize(std::size_t(GetWindowTextA(field, &text[0], int(text.size()))));
    return text;
}

void SetFieldText(int id, const std::string& text)
{
    SetWindowTextA(Field(id), text.c_str());
    // Must follow the write, which FieldProc has just counted. It clears the counts of both
    // fields.
    ResetFieldWrites();
}

int FieldWrites(int id)
{
    return id == TO_FIELD_ID ? s_toWrites : id == CC_FIELD_ID ? s_ccWrites : 0;
}

void ResetFieldWrites()
{
    s_toWrites = 0;
    s_ccWrites = 0;
}

bool RemoveHeaderChild(int id)
{
    // The header is a direct child of the main window, but the fields are children of the header,
    // so they need different lookups. Destroying the header destroys its fields too.
    HWND child = id == HEADER_ID ? GetDlgItem(s_window, HEADER_ID) : Field(id);
    return child != nullptr && DestroyWindow(child);
}
