// Whether the tests run under Wine, which is not Windows in everything: a
// test of what Wine lacks skips there, saying what, and only there.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

namespace kesto::testing {

inline bool under_wine() {
#ifdef _WIN32
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && ::GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

}  // namespace kesto::testing

// Skips the test under Wine, giving what Wine lacks.
#define KESTO_SKIP_UNDER_WINE(lack) \
  if (::kesto::testing::under_wine()) GTEST_SKIP() << "Wine " << (lack)
