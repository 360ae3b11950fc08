// tests/wine/res/ResourceTest.cpp: the compiled dialog template 2000 and bitmaps 2004-2006, read
// back byte by byte from the module that carries them, and the dialog made from that template:
// what a user relies on in its controls, and the rules their places keep.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "res/resource.h"
#ifdef TOLVAR_DLL
#include "tests/wine/res/TolvarDll.h"
#endif

namespace {

const WORD JAPANESE = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

std::wstring Wide(const char* sjis)
{
    int n = MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, sjis, -1, nullptr, 0);
    if (n <= 0)
        return L"<not Shift_JIS>";
    std::wstring text(size_t(n), L'\0');
    MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, sjis, -1, &text[0], n);
    text.resize(size_t(n - 1));
    return text;
}

// What the dialog manager will look up: the predefined ordinals by name, upper case
// throughout because class names ignore case (windres stores quoted class names upper-cased).
std::wstring ClassKey(std::wstring name)
{
    static const wchar_t* const PREDEFINED[] = {
        L"BUTTON", L"EDIT", L"STATIC", L"LISTBOX", L"SCROLLBAR", L"COMBOBOX"};
    if (name.size() == 2 && name[0] == 0xFFFF) {
        unsigned ordinal = name[1];
        return ordinal >= 0x80 && ordinal <= 0x85 ? PREDEFINED[ordinal - 0x80]
                                                  : L"#" + std::to_wstring(ordinal);
    }
    if (!name.empty())
        CharUpperBuffW(&name[0], DWORD(name.size()));
    return name;
}

// Reads a DLGTEMPLATEEX. Every read is bounds-checked: a short or corrupt template
// leaves ok false instead of reading past the resource.
class TemplateReader
{
public:
    TemplateReader(const void* data, size_t size) : m_data(static_cast<const BYTE*>(data)), m_size(size) {}

    bool ok() const { return m_ok; }
    size_t pos() const { return m_pos; }

    BYTE Byte() { BYTE b = 0; Read(&b, 1); return b; }
    WORD Word() { WORD w = 0; Read(&w, 2); return w; }
    DWORD Dword() { DWORD d = 0; Read(&d, 4); return d; }
    short Short() { return short(Word()); }

    // A NUL-terminated UTF-16 string.
    std::wstring Sz()
    {
        std::wstring s;
        for (WORD c; m_ok && (c = Word()) != 0;)
            s += wchar_t(c);
        return s;
    }
    // 0x0000: none; 0xFFFF then an ordinal (kept as the two units); otherwise a string.
    std::wstring SzOrOrd()
    {
        size_t start = m_pos;
        WORD first = Word();
        if (first == 0xFFFF)
            return std::wstring{wchar_t(0xFFFF), wchar_t(Word())};
        m_pos = start;
        return Sz();
    }
    void AlignDword() { m_pos = (m_pos + 3) & ~size_t(3); }
    void Skip(size_t n) { if (m_pos + n > m_size) m_ok = false; else m_pos += n; }

private:
    void Read(void* out, size_t n)
    {
        if (!m_ok || m_pos + n > m_size) {
            m_ok = false;
            return;
        }
        std::memcpy(out, m_data + m_pos, n);
        m_pos += n;
    }

    const BYTE* m_data;
    size_t m_size;
    size_t m_pos = 0;
    bool m_ok = true;
};

struct TemplateItem {
    DWORD helpId, exStyle, style;
    short x, y, cx, cy;
    DWORD id;
    std::wstring className, text;
    WORD extraBytes;
};

struct DialogTemplate {
    WORD version, signature;
    DWORD helpId, exStyle, style;
    short x, y, cx, cy;
    std::wstring menu, className, caption;
    WORD pointSize, weight;
    BYTE italic, charset;
    std::wstring face;
    std::vector<TemplateItem> items;
};

DialogTemplate ParseDialogEx(TemplateReader& r)
{
    DialogTemplate t = {};
    t.version = r.Word();
    t.signature = r.Word();
    t.helpId = r.Dword();
    t.exStyle = r.Dword();
    t.style = r.Dword();
    WORD count = r.Word();
    t.x = r.Short(); t.y = r.Short(); t.cx = r.Short(); t.cy = r.Short();
    t.menu = r.SzOrOrd();
    t.className = r.SzOrOrd();
    t.caption = r.Sz();
    if (t.style & (DS_SETFONT | DS_FIXEDSYS)) {
        t.pointSize = r.Word();
        t.weight = r.Word();
        t.italic = r.Byte();
        t.charset = r.Byte();
        t.face = r.Sz();
    }
    for (WORD i = 0; i < count && r.ok(); ++i) {
        r.AlignDword();
        TemplateItem item = {};
        item.helpId = r.Dword();
        item.exStyle = r.Dword();
        item.style = r.Dword();
        item.x = r.Short(); item.y = r.Short(); item.cx = r.Short(); item.cy = r.Short();
        item.id = r.Dword();
        item.className = r.SzOrOrd();
        item.text = r.SzOrOrd();
        item.extraBytes = r.Word();
        r.Skip(item.extraBytes);
        t.items.push_back(item);
    }
    return t;
}

// The resource's bytes, or an empty range when the module has no such resource
// in Japanese.
struct ResourceBytes { const void* data = nullptr; size_t size = 0; };

ResourceBytes FindJapanese(HMODULE module, LPCSTR type, int id)
{
    ResourceBytes bytes;
    HRSRC found = FindResourceExA(module, type, MAKEINTRESOURCEA(id), JAPANESE);
    if (!found)
        return bytes;
    bytes.data = LockResource(LoadResource(module, found));
    bytes.size = SizeofResource(module, found);
    return bytes;
}

// The module that carries the resources: this program, which links them in, or the built
// plug-in DLL loaded as a data file, which must carry the same ones.
struct ModuleCase { const char* label; const char* path; };
void PrintTo(const ModuleCase& c, std::ostream* os) { *os << c.label; }

class ResourceModuleTest : public ::testing::TestWithParam<ModuleCase>
{
protected:
    void SetUp() override
    {
        const char* path = GetParam().path;
        if (!path) {
            m_module = GetModuleHandleA(nullptr);
            return;
        }
        m_loaded = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(m_loaded, nullptr) << path;
        m_module = m_loaded;
    }
    void TearDown() override
    {
        if (m_loaded)
            FreeLibrary(m_loaded);
    }

    HMODULE m_module = nullptr;
    HMODULE m_loaded = nullptr;
};

// What a user relies on in each control, in template order: that order is the tab order, and
// a label's mnemonic gives the focus to the control after it. Where each control lies is
// res/Tolvar.rc's alone; the rules its places must keep are the layout tests below.
struct ControlCase {
    int id;
    int group;             // one number for the controls of a group (WS_GROUP at its first)
    const char* className;
    DWORD kindMask, kind;  // style & kindMask: what kind of static, button or list view it is
    DWORD required;        // style bits it must have besides WS_CHILD | WS_VISIBLE
    DWORD forbidden;       // and must not have; WS_DISABLED none may have
    bool framed;           // a border (WS_BORDER or WS_EX_CLIENTEDGE) shows where it is
};

// A label's "&" must make its mnemonic; a static's kind is its text's alignment.
const DWORD LABEL_FORBIDDEN = SS_NOPREFIX;
// Rows as the store gives them, unsorted, several selectable, with their column headers;
// every list shows the one picture list of the dialog and must not destroy it.
const DWORD LIST_REQUIRED = WS_TABSTOP | LVS_SHAREIMAGELISTS | LVS_OWNERDATA;
const DWORD LIST_FORBIDDEN = LVS_SINGLESEL | LVS_SORTASCENDING | LVS_SORTDESCENDING |
                             LVS_EDITLABELS | LVS_NOCOLUMNHEADER;
// The search text as typed: one line, scrolled past the box's width up to its 512 characters.
const DWORD EDIT_FORBIDDEN = ES_MULTILINE | ES_PASSWORD | ES_READONLY | ES_UPPERCASE |
                             ES_LOWERCASE | ES_NUMBER | ES_OEMCONVERT | ES_CENTER | ES_RIGHT;

const ControlCase CONTROLS[] = {
    {IDC_GROUP_LABEL, 0, "Static", SS_TYPEMASK, SS_LEFT, 0, LABEL_FORBIDDEN, false},
    // Groups are never renamed, checked, or closed by opening another.
    {IDC_GROUP_TREE, 0, "SysTreeView32", 0, 0,
     WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
     TVS_EDITLABELS | TVS_CHECKBOXES | TVS_SINGLEEXPAND, true},
    {IDC_ENTRY_LIST, 0, "SysListView32", LVS_TYPEMASK, LVS_REPORT,
     LIST_REQUIRED | LVS_SHOWSELALWAYS, LIST_FORBIDDEN, true},
    // One row of plain tabs that takes the focus (Alt+T and Alt+C give it).
    {IDC_RECIPIENT_TAB, 1, "SysTabControl32", 0, 0, WS_TABSTOP,
     TCS_BUTTONS | TCS_MULTILINE | TCS_VERTICAL | TCS_BOTTOM | TCS_FOCUSNEVER, false},
    {IDC_RECIPIENT_LIST, 2, "SysListView32", LVS_TYPEMASK, LVS_REPORT, LIST_REQUIRED,
     LIST_FORBIDDEN, true},
    {IDC_ADD, 2, "Button", BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP, 0, false},
    {IDC_DELETE, 2, "Button", BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP, 0, false},
    // Enter where nothing else takes it is OK.
    {IDOK, 2, "Button", BS_TYPEMASK, BS_DEFPUSHBUTTON, WS_TABSTOP, 0, false},
    {IDCANCEL, 2, "Button", BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP, 0, false},
    {IDC_SEARCH_LABEL, 2, "Static", SS_TYPEMASK, SS_LEFT, 0, LABEL_FORBIDDEN, false},
    {IDC_SEARCH_EDIT, 2, "Edit", 0, 0, WS_TABSTOP | ES_AUTOHSCROLL, EDIT_FORBIDDEN, true},
    {IDC_SEARCH, 2, "Button", BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP, 0, false},
    {IDC_NEXT, 2, "Button", BS_TYPEMASK, BS_PUSHBUTTON, WS_TABSTOP, 0, false},
    // The two radios alone make a group, so checking one unchecks the other; they are
    // reached by their mnemonics, not by Tab.
    {IDC_SEARCH_BY_NAME, 3, "Button", BS_TYPEMASK, BS_AUTORADIOBUTTON, 0, WS_TABSTOP, false},
    {IDC_SEARCH_BY_ADDRESS, 3, "Button", BS_TYPEMASK, BS_AUTORADIOBUTTON, 0, WS_TABSTOP, false},
};
const size_t CONTROL_COUNT = sizeof(CONTROLS) / sizeof(CONTROLS[0]);

const char CAPTION[] = "\x91\x97\x90\x4d\x83\x41\x83\x68\x83\x8c\x83\x58\x91\x49\x91\xf0";  // 送信アドレス選択
const char FONT_FACE[] = "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";      // ＭＳ Ｐゴシック

DialogTemplate ParseDialog(HMODULE module, bool& complete)
{
    ResourceBytes bytes = FindJapanese(module, MAKEINTRESOURCEA(5) /* RT_DIALOG */, IDD_ADDRESS);
    TemplateReader reader(bytes.data, bytes.data ? bytes.size : 0);
    DialogTemplate t = ParseDialogEx(reader);
    // Whole and nothing after the last control but its padding.
    complete = bytes.data && reader.ok() && bytes.size - reader.pos() < 4;
    return t;
}

TEST_P(ResourceModuleTest, DialogHeaderIsTheRecipientDialog)
{
    bool complete = false;
    DialogTemplate t = ParseDialog(m_module, complete);
    ASSERT_TRUE(complete) << "dialog 2000 missing in Japanese, or its template is cut or overlong";

    EXPECT_EQ(t.version, 1);
    EXPECT_EQ(t.signature, 0xFFFF) << "not an extended template";
    EXPECT_EQ(t.helpId, 0u);
    EXPECT_EQ(t.exStyle, 0u);
    // No WS_VISIBLE: the modal loop shows the dialog once it is initialised.
    EXPECT_EQ(t.style, DWORD(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT));
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
    EXPECT_EQ(t.menu, L"");
    EXPECT_EQ(t.className, L"");
    EXPECT_EQ(t.caption, Wide(CAPTION));
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.weight, 0);
    EXPECT_EQ(t.italic, 0);
    EXPECT_EQ(t.charset, DEFAULT_CHARSET);
    EXPECT_EQ(t.face, Wide(FONT_FACE));
}

TEST_P(ResourceModuleTest, ControlsAreTheOnesAUserReliesOnInTheirGroups)
{
    bool complete = false;
    DialogTemplate t = ParseDialog(m_module, complete);
    ASSERT_TRUE(complete);
    ASSERT_EQ(t.items.size(), CONTROL_COUNT);
    int group = 0;
    for (size_t i = 0; i < CONTROL_COUNT; ++i) {
        const ControlCase& c = CONTROLS[i];
        const TemplateItem& item = t.items[i];
        SCOPED_TRACE(::testing::Message() << "template position " << i << ", control " << c.id
                                          << std::hex << ", style 0x" << item.style);
        if (i > 0 && (item.style & WS_GROUP))
            ++group;
        EXPECT_EQ(item.id, DWORD(c.id));
        EXPECT_EQ(group, c.group) << "in another group";
        EXPECT_EQ(ClassKey(item.className), ClassKey(Wide(c.className)));
        EXPECT_EQ(item.style & c.kindMask, c.kind);
        DWORD missing = (WS_CHILD | WS_VISIBLE | c.required) & ~item.style;
        EXPECT_EQ(missing, 0u) << "lacks 0x" << std::hex << missing;
        DWORD extra = item.style & (c.forbidden | WS_DISABLED);
        EXPECT_EQ(extra, 0u) << "has 0x" << std::hex << extra;
        EXPECT_EQ((item.style & WS_BORDER) != 0 || (item.exStyle & WS_EX_CLIENTEDGE) != 0, c.framed);
        EXPECT_EQ(item.helpId, 0u);
        EXPECT_EQ(item.extraBytes, 0);
    }
}

// A control's rectangle in dialog units, right and bottom exclusive.
struct Box {
    int left, top, right, bottom;
    bool Meets(const Box& o) const
    {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Holds(const Box& o) const
    {
        return left <= o.left && top <= o.top && o.right <= right && o.bottom <= bottom;
    }
};

class DialogLayoutTest : public ResourceModuleTest
{
protected:
    void SetUp() override
    {
        ResourceModuleTest::SetUp();
        if (HasFatalFailure())
            return;
        bool complete = false;
        m_template = ParseDialog(m_module, complete);
        ASSERT_TRUE(complete);
    }

    Box Of(int id) const
    {
        for (const TemplateItem& item : m_template.items) {
            if (item.id == DWORD(id))
                return Box{item.x, item.y, item.x + item.cx, item.y + item.cy};
        }
        ADD_FAILURE() << "no control " << id;
        return Box{};
    }

    DialogTemplate m_template;
};

TEST_P(DialogLayoutTest, EveryControlLiesInsideTheDialog)
{
    // The template's size is that of the client area, which the controls share.
    Box client = {0, 0, m_template.cx, m_template.cy};
    for (const TemplateItem& item : m_template.items)
        EXPECT_TRUE(client.Holds(Of(int(item.id)))) << "control " << item.id;
}

// The tab control alone has others over it: the recipient list, whose template place is
// only held until the dialog moves it into the tab control's page, and the row of buttons
// over the tab control's top, beside its tabs (DialogFromTemplateTest sees those in place).
TEST_P(DialogLayoutTest, NoControlCoversAnother)
{
    for (size_t i = 0; i < m_template.items.size(); ++i) {
        for (size_t j = i + 1; j < m_template.items.size(); ++j) {
            int a = int(m_template.items[i].id), b = int(m_template.items[j].id);
            if (a == IDC_RECIPIENT_TAB || b == IDC_RECIPIENT_TAB)
                continue;
            EXPECT_FALSE(Of(a).Meets(Of(b))) << "controls " << a << " and " << b;
        }
    }
    EXPECT_TRUE(Of(IDC_RECIPIENT_TAB).Holds(Of(IDC_RECIPIENT_LIST)));
}

// Where the user finds each control: the group tree on the left under its label; on the right
// the search row (the label, the box, Search, and under them the radios and Next) over the
// entry list; the row of buttons under both lists, and the tabs under everything.
enum Place { LEFT_OF, ABOVE };
struct PlaceCase { int a; Place place; int b; };

const PlaceCase PLACES[] = {
    {IDC_GROUP_LABEL, ABOVE, IDC_GROUP_TREE},
    {IDC_GROUP_TREE, LEFT_OF, IDC_ENTRY_LIST},
    {IDC_GROUP_TREE, LEFT_OF, IDC_SEARCH_LABEL},
    {IDC_SEARCH_LABEL, LEFT_OF, IDC_SEARCH_EDIT},
    {IDC_SEARCH_EDIT, LEFT_OF, IDC_SEARCH},
    {IDC_SEARCH, ABOVE, IDC_NEXT},
    {IDC_SEARCH_EDIT, ABOVE, IDC_SEARCH_BY_NAME},
    {IDC_SEARCH_BY_NAME, LEFT_OF, IDC_SEARCH_BY_ADDRESS},
    {IDC_SEARCH_BY_ADDRESS, LEFT_OF, IDC_NEXT},
    {IDC_SEARCH_LABEL, ABOVE, IDC_ENTRY_LIST},
    {IDC_SEARCH_BY_NAME, ABOVE, IDC_ENTRY_LIST},
    {IDC_SEARCH_BY_ADDRESS, ABOVE, IDC_ENTRY_LIST},
    {IDC_NEXT, ABOVE, IDC_ENTRY_LIST},
    {IDC_GROUP_TREE, ABOVE, IDC_ADD},
    {IDC_ENTRY_LIST, ABOVE, IDC_ADD},
    {IDC_ADD, LEFT_OF, IDC_DELETE},
    {IDC_DELETE, LEFT_OF, IDOK},
    {IDOK, LEFT_OF, IDCANCEL},
    {IDC_GROUP_TREE, ABOVE, IDC_RECIPIENT_TAB},
    {IDC_ENTRY_LIST, ABOVE, IDC_RECIPIENT_TAB},
};

TEST_P(DialogLayoutTest, EachControlIsWhereTheUserFindsIt)
{
    for (const PlaceCase& c : PLACES) {
        Box a = Of(c.a), b = Of(c.b);
        if (c.place == LEFT_OF)
            EXPECT_LE(a.right, b.left) << c.a << " left of " << c.b;
        else
            EXPECT_LE(a.bottom, b.top) << c.a << " above " << c.b;
    }
}

// The pixels as GDI reads them, top row first, as COLORREFs.
struct Picture {
    int width = 0, height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

Picture LoadPicture(HMODULE module, int id)
{
    Picture picture;
    HBITMAP bitmap = HBITMAP(LoadImageA(module, MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0,
                                        LR_CREATEDIBSECTION));
    if (!bitmap)
        return picture;
    BITMAP info = {};
    GetObjectA(bitmap, sizeof info, &info);
    BITMAPINFO request = {};
    request.bmiHeader.biSize = sizeof request.bmiHeader;
    request.bmiHeader.biWidth = info.bmWidth;
    request.bmiHeader.biHeight = -info.bmHeight;  // top-down
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    std::vector<RGBQUAD> quads(size_t(info.bmWidth) * size_t(info.bmHeight));
    HDC dc = CreateCompatibleDC(nullptr);
    int rows = GetDIBits(dc, bitmap, 0, UINT(info.bmHeight), quads.data(), &request, DIB_RGB_COLORS);
    DeleteDC(dc);
    DeleteObject(bitmap);
    if (rows != info.bmHeight)
        return picture;
    picture.width = info.bmWidth;
    picture.height = info.bmHeight;
    for (const RGBQUAD& q : quads)
        picture.pixels.push_back(RGB(q.rgbRed, q.rgbGreen, q.rgbBlue));
    return picture;
}

struct BitmapCase { int id; int width, height; WORD bitsPerPixel; };

const BitmapCase BITMAPS[] = {
    {IDB_PERSON, 16, 16, 8},
    {IDB_DRAG_ONE, 88, 16, 4},
    {IDB_DRAG_MANY, 89, 16, 4},
};

TEST_P(ResourceModuleTest, BitmapsHaveTheirSizesAndDepths)
{
    for (const BitmapCase& c : BITMAPS) {
        SCOPED_TRACE(::testing::Message() << "bitmap " << c.id);
        ResourceBytes bytes = FindJapanese(m_module, MAKEINTRESOURCEA(2) /* RT_BITMAP */, c.id);
        ASSERT_NE(bytes.data, nullptr) << "missing in Japanese";
        ASSERT_GE(bytes.size, sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER header;
        std::memcpy(&header, bytes.data, sizeof header);
        EXPECT_EQ(header.biSize, sizeof header);
        EXPECT_EQ(header.biWidth, c.width);
        EXPECT_EQ(header.biHeight, c.height);  // positive: bottom-up, as LoadBitmap expects
        EXPECT_EQ(header.biBitCount, c.bitsPerPixel);
        EXPECT_EQ(header.biCompression, DWORD(BI_RGB));

        Picture picture = LoadPicture(m_module, c.id);
        EXPECT_EQ(picture.width, c.width) << "GDI cannot load it";
        EXPECT_EQ(picture.height, c.height);
    }
}

const COLORREF WHITE = RGB(255, 255, 255);
const COLORREF DOT_GREY = RGB(192, 192, 192);

// A rectangle of the drag pictures, right and bottom exclusive.
struct Area {
    int left, top, right, bottom;
    bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};
// The outline, two pixels thick, of a 12 x 8 box with its top left at (left, top).
bool InBoxOutline(int left, int top, int x, int y)
{
    Area box = {left, top, left + 12, top + 8};
    Area inner = {left + 2, top + 2, left + 10, top + 6};
    return box.Contains(x, y) && !inner.Contains(x, y);
}

struct DragCase {
    int id;
    bool backBox;  // the second box, 3 right and 3 down, behind the first
    int barLeft;   // the bar runs from here to the right border
    int barTop;    // in this row and the next
};

const DragCase DRAG_PICTURES[] = {
    {IDB_DRAG_ONE, false, 12, 3},
    {IDB_DRAG_MANY, true, 15, 6},
};

bool Dotted(const DragCase& c, int x, int y)
{
    if (InBoxOutline(0, 0, x, y))
        return true;
    // The front box hides whatever of the back box lies inside it.
    if (c.backBox && InBoxOutline(3, 3, x, y) && !Area{0, 0, 12, 8}.Contains(x, y))
        return true;
    return x >= c.barLeft && (y == c.barTop || y == c.barTop + 1);
}

// Dotted lines alternate grey and white from pixel to pixel, across and down; everything
// else is white. A picture stored upside down, a box of the wrong size or a bar in the
// wrong rows or short of the border breaks one of the two.
TEST_P(ResourceModuleTest, DragPicturesAreDottedBoxesAndBars)
{
    for (const DragCase& c : DRAG_PICTURES) {
        SCOPED_TRACE(::testing::Message() << "bitmap " << c.id);
        Picture p = LoadPicture(m_module, c.id);
        ASSERT_GT(p.width, 0);
        int greys = 0, faults = 0;
        for (int y = 0; y < p.height; ++y) {
            for (int x = 0; x < p.width; ++x) {
                COLORREF colour = p.At(x, y);
                greys += colour == DOT_GREY;
                bool fine;
                if (!Dotted(c, x, y))
                    fine = colour == WHITE;
                else if (colour != WHITE && colour != DOT_GREY)
                    fine = false;
                else
                    fine = !(x + 1 < p.width && Dotted(c, x + 1, y) && p.At(x + 1, y) == colour) &&
                           !(y + 1 < p.height && Dotted(c, x, y + 1) && p.At(x, y + 1) == colour);
                if (!fine && ++faults <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is 0x" << std::hex << colour;
            }
        }
        EXPECT_EQ(faults, 0);
        EXPECT_GT(greys, 0);
    }
}

// White around the figure is transparent in the image list (white is its mask colour);
// the shoulders are at the bottom, so a picture stored upside down shows.
TEST_P(ResourceModuleTest, PersonStandsOnWhiteWithBlueShoulders)
{
    Picture p = LoadPicture(m_module, IDB_PERSON);
    ASSERT_EQ(p.width, 16);
    ASSERT_EQ(p.height, 16);
    int black = 0, grey = 0, blueTop = 0, blueBottomRow = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            COLORREF colour = p.At(x, y);
            black += colour == RGB(0, 0, 0);
            grey += colour == RGB(128, 128, 128) || colour == RGB(192, 192, 192);
            bool blue = GetBValue(colour) > 128 && GetRValue(colour) < 64 && GetGValue(colour) < 64;
            blueTop += blue && y < 8;
            blueBottomRow += blue && y == 15;
        }
    }
    EXPECT_EQ(p.At(0, 0), WHITE);
    EXPECT_EQ(p.At(15, 0), WHITE);
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(p.At(x, 0), WHITE) << "top row, x " << x;
    EXPECT_GT(black, 0);
    EXPECT_GT(grey, 0);
    EXPECT_EQ(blueTop, 0);
    EXPECT_GT(blueBottomRow, 0);
}

const ModuleCase MODULES[] = {
    {"Program", nullptr},
#ifdef TOLVAR_DLL
    {"TolvarDll", TolvarDllPath()},
#endif
};
std::string ModuleName(const ::testing::TestParamInfo<ModuleCase>& info)
{
    return info.param.label;
}
INSTANTIATE_TEST_SUITE_P(Resources, ResourceModuleTest, ::testing::ValuesIn(MODULES), ModuleName);
INSTANTIATE_TEST_SUITE_P(Resources, DialogLayoutTest, ::testing::ValuesIn(MODULES), ModuleName);

INT_PTR CALLBACK TrivialDialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

// The dialog made from the template by the dialog manager, as the plug-in's modal loop
// would make it: every control must be a window of its registered class.
class DialogFromTemplateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES |
                                                ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
        ASSERT_TRUE(InitCommonControlsEx(&icc));
        HMODULE module = GetModuleHandleA(nullptr);
        ResourceBytes bytes = FindJapanese(module, MAKEINTRESOURCEA(5) /* RT_DIALOG */, IDD_ADDRESS);
        ASSERT_NE(bytes.data, nullptr);
        m_dialog = CreateDialogIndirectParamA(module, static_cast<LPCDLGTEMPLATEA>(bytes.data),
                                              nullptr, TrivialDialogProc, 0);
        ASSERT_NE(m_dialog, nullptr) << "a control class is not registered, error " << GetLastError();
    }
    void TearDown() override
    {
        if (m_dialog)
            DestroyWindow(m_dialog);
    }

    HWND m_dialog = nullptr;
};

std::string WindowText(HWND window)
{
    char text[512] = {};
    GetWindowTextA(window, text, int(sizeof text));
    return text;
}

std::string ClassNameOf(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, int(sizeof name));
    return name;
}

TEST_F(DialogFromTemplateTest, ControlsExistInTemplateOrderWithTheirClasses)
{
    HWND child = GetWindow(m_dialog, GW_CHILD);
    for (const ControlCase& c : CONTROLS) {
        SCOPED_TRACE(::testing::Message() << "control " << c.id);
        ASSERT_NE(child, nullptr) << "fewer child windows than controls";
        EXPECT_EQ(GetDlgCtrlID(child), c.id);
        EXPECT_EQ(ClassNameOf(child), c.className);
        child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, nullptr) << "more child windows than controls";
}

// With the dialog's two tabs in it, no control but the recipient list lies over a tab or over
// the page below the tabs, where the dialog moves the recipient list.
TEST_F(DialogFromTemplateTest, TabsAndTheirPageAreLeftFree)
{
    HWND tab = GetDlgItem(m_dialog, IDC_RECIPIENT_TAB);
    ASSERT_NE(tab, nullptr);
    const char* const TABS[] = {"To(&T)", "Cc(&C)"};
    std::vector<RECT> kept;
    for (int i = 0; i < 2; ++i) {
        TCITEMA item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<char*>(TABS[i]);
        ASSERT_EQ(SendMessageA(tab, TCM_INSERTITEMA, WPARAM(i), LPARAM(&item)), i);
    }
    for (int i = 0; i < 2; ++i) {
        RECT header = {};
        ASSERT_TRUE(SendMessageA(tab, TCM_GETITEMRECT, WPARAM(i), LPARAM(&header)));
        kept.push_back(header);
    }
    RECT page = {};
    GetClientRect(tab, &page);
    SendMessageA(tab, TCM_ADJUSTRECT, FALSE, LPARAM(&page));
    kept.push_back(page);
    for (RECT& rect : kept)
        MapWindowPoints(tab, m_dialog, reinterpret_cast<POINT*>(&rect), 2);

    for (HWND child = GetWindow(m_dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(child);
        if (id == IDC_RECIPIENT_TAB || id == IDC_RECIPIENT_LIST)
            continue;
        RECT place = {};
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, m_dialog, reinterpret_cast<POINT*>(&place), 2);
        for (size_t k = 0; k < kept.size(); ++k) {
            RECT common;
            EXPECT_FALSE(IntersectRect(&common, &place, &kept[k]))
                << "control " << id << " over " << (k < 2 ? "a tab" : "the page");
        }
    }
}

TEST_F(DialogFromTemplateTest, HiddenWithCaptionAndRequestedFont)
{
    EXPECT_FALSE(IsWindowVisible(m_dialog));
    EXPECT_EQ(WindowText(m_dialog), CAPTION);
    HFONT font = HFONT(SendMessageA(m_dialog, WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr) << "DS_SETFONT gave no font";
    LOGFONTA logFont = {};
    ASSERT_EQ(GetObjectA(font, sizeof logFont, &logFont), int(sizeof logFont));
    EXPECT_STREQ(logFont.lfFaceName, FONT_FACE);
    EXPECT_EQ(logFont.lfCharSet, DEFAULT_CHARSET);
    EXPECT_FALSE(logFont.lfItalic);
}

}  // namespace
