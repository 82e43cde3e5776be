// Golden pictures: the whole 640x480 surface compared pixel for pixel, with
// no tolerance, against a PNG kept in the source tree.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace golden {

// Compares the surface with `folder`/`name`.png. On a mismatch, or when the
// golden is missing, the picture got is written as `name`-ACTUAL.png in the
// working folder and the message gives both paths. With the environment
// variable LADDER_UPDATE_GOLDENS=1 the golden is first (re)written from the
// surface; otherwise a missing golden fails.
::testing::AssertionResult surface_matches(const std::string& folder, const std::string& name);

}  // namespace golden
