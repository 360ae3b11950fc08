// tools/host/ControlNames.h: the names a script may give a control: every IDC_ name of
// res/resource.h, and IDOK and IDCANCEL.
#pragma once
#include <string>

// The id a script word names: a control name, or a number written in decimal digits.
// 0 when the word is neither.
int ControlIdFromWord(const std::string& word);
