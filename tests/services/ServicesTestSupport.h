#pragma once
// Shared helpers of the services suite: a test world whose services can be restarted (a fresh set reading the
// same data folder, as after quitting and starting the game again).
#include "engine/services/ServicesModule.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace gw::testing_services {

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

class ServicesTest : public ::testing::Test {
protected:
    TestWorld tw;
    ServicesModule& services() { return *ServicesModule::Of(tw.world()); }
    /// Drops every service and builds fresh ones on the same data folder.
    void Restart(ServicesOptions options = {}) { services().Reset(std::move(options)); }
    std::filesystem::path DataFile(const char* name) const { return tw.dataDir() / name; }
};

}  // namespace gw::testing_services
