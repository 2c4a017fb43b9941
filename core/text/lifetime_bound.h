#pragma once
// TOVALUNE_LIFETIME_BOUND marks a parameter that the object being made (or the value returned)
// keeps a reference to, so that a compiler that checks lifetimes rejects a temporary bound to it:
//   UstWriter writer(options, UstTemplate(lines), ...);  // the template dies at the semicolon
// clang warns (-Wdangling, an error where warnings are); a compiler without the check reads
// nothing into it. Put it after the parameter's name: const T& table TOVALUNE_LIFETIME_BOUND.

#if defined(__has_cpp_attribute)
#if __has_cpp_attribute(clang::lifetimebound)
#define TOVALUNE_LIFETIME_BOUND [[clang::lifetimebound]]
#endif
#endif

#ifndef TOVALUNE_LIFETIME_BOUND
#define TOVALUNE_LIFETIME_BOUND
#endif
