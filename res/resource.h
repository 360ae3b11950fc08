// res/resource.h: numbers of the dialog, its controls and the bitmaps, shared by Tolvar.rc and C++.
#pragma once

// The recipient selection dialog.
#define IDD_ADDRESS             2000

// Its controls; OK and Cancel keep IDOK and IDCANCEL.
#define IDC_GROUP_TREE          2000
#define IDC_ADD                 2005
#define IDC_DELETE              2006
#define IDC_RECIPIENT_LIST      2003
#define IDC_RECIPIENT_TAB       2004
#define IDC_ENTRY_LIST          2009
#define IDC_GROUP_LABEL         2011
#define IDC_SEARCH_EDIT         2012
#define IDC_SEARCH_LABEL        2013
#define IDC_SEARCH              2014
#define IDC_SEARCH_BY_NAME      2015
#define IDC_NEXT                2016
#define IDC_SEARCH_BY_ADDRESS   2017

// Bitmaps: the person every tree item and list row shows, and the drag pictures
// for one dragged entry and for several.
#define IDB_PERSON              2004
#define IDB_DRAG_ONE            2005
#define IDB_DRAG_MANY           2006
