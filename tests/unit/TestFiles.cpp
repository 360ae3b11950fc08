// tests/unit/TestFiles.cpp: the unit tests write their files in a scratch folder of their own,
// whatever folder they are started from, and remove it at the end.
#include <filesystem>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <system_error>

namespace {

class ScratchFolder : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_started = std::filesystem::current_path();
        m_folder = std::filesystem::temp_directory_path() /
                   ("tolvar-unit-tests-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_folder);
        std::filesystem::current_path(m_folder);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::current_path(m_started, ignored);
        std::filesystem::remove_all(m_folder, ignored);
    }

private:
    std::filesystem::path m_started;
    std::filesystem::path m_folder;
};

const ::testing::Environment* const s_scratch =
    ::testing::AddGlobalTestEnvironment(new ScratchFolder);

} // namespace
