#pragma once
// <windows.h> for the backend and the programs' WinMain files, and nothing else.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

// These are A/W macros in <windows.h> and would rename the FileSystem port's methods in every
// file that sees both; the backend calls the ...A functions by name anyway.
#undef DeleteFile
#undef MoveFile
#undef ReplaceFile
