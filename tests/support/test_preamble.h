#pragma once
// The top the core's and the command line's tests share: GoogleTest with the matchers they use,
// the support helpers for bytes and files, and their names in scope in namespace tovalune, where
// every test stands.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_bytes.h"
#include "tests/support/test_files.h"

namespace tovalune {

using ::testing::AllOf;
using ::testing::Property;
using ::testing::StrEq;
using ::testing::Throws;
using ::testing::ThrowsMessage;

using test::Lines;
using test::ListOf;
using test::NamesIn;
using test::ReadBytes;
using test::Sjis;
using test::TempFolder;
using test::WriteBytes;

using Strings = std::vector<std::string>;

}  // namespace tovalune
