// The windows of different families reach one another through the links that
// the main window makes at its start: the tests of a window make them the same
// way, main window or not, before their first case.
#include "shell/MDIfrmMenu.h"

#include <gtest/gtest.h>

namespace {

class FenetresReliees : public ::testing::Environment
{
public:
    void SetUp() override { relierFenetres(); }
};

[[maybe_unused]] const ::testing::Environment* const environnement =
    ::testing::AddGlobalTestEnvironment(new FenetresReliees);

} // namespace
