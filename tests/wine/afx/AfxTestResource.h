// tests/wine/afx/AfxTestResource.h: numbers of the test exe's and the test DLL's resources.
#pragma once

// In the test exe: a small modal dialog, its controls and a bitmap.
#define IDD_TEST            100
#define IDC_TEST_EDIT       1001
#define IDC_TEST_LIST       1002
#define IDC_TEST_APPLY      1003
#define IDB_TEST_SQUARE     200

// Only in the test DLL: a bitmap the exe does not have.
#define IDB_DLL_SQUARE      300
