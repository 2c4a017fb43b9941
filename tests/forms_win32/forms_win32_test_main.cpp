// The Win32 window's tests share one application object, made before any window.

#include <gtest/gtest.h>

#include "ui/forms/application.h"

int wmain(int argc, wchar_t** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    char program[] = "forms_win32_tests";
    char* args[] = {program, nullptr};
    int count = 1;
    tovalune::TApplication application(count, args);
    application.SetTitle("Tovalune");
    return RUN_ALL_TESTS();
}
