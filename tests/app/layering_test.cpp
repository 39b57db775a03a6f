/*
 * The portable core never sees the platform: only the Win32 front-end files,
 * named *_win32.cpp or *_win32.h, may include windows.h. This keeps every
 * decision where the native tests reach it. And the folders stand in
 * layers, the platform's seam at the bottom and the window at the top: a
 * portable file includes only its own folder's files and those of the
 * folders below it, so that the core (palette, copy, plan, trace) never
 * reaches up into the window.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folders of src/, bottom first.
const char* const kLayers[] = {"app", "palette", "copy", "plan", "trace", "ui"};
const int kLayerCount = sizeof kLayers / sizeof kLayers[0];

int LayerOf(const std::string& folder)
{
    for (int i = 0; i < kLayerCount; ++i)
        if (folder == kLayers[i])
            return i;
    return -1;
}

bool IsWin32File(const fs::path& path)
{
    const std::string stem = path.stem().string();
    return stem.size() > 6 && stem.compare(stem.size() - 6, 6, "_win32") == 0;
}

// True when a line of the file includes the platform header, in any case
// of its name (MinGW's file system does not care).
bool IncludesWindowsHeader(const fs::path& path)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::string lower;
        for (char c : line)
            lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const size_t include = lower.find("#include");
        if (include != std::string::npos && lower.find("windows.h", include) != std::string::npos)
            return true;
    }
    return false;
}

// The folder of every `#include "folder/..."` line of the file.
std::vector<std::string> IncludedFolders(const fs::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> folders;
    std::string line;
    const std::string include = "#include \"";
    while (std::getline(in, line)) {
        const size_t at = line.find(include);
        const size_t slash = line.find('/', at + include.size());
        if (at != std::string::npos && slash != std::string::npos)
            folders.push_back(line.substr(at + include.size(), slash - at - include.size()));
    }
    return folders;
}

TEST(Layering, OnlyWin32FilesIncludeWindowsHeader)
{
    const fs::path sourceRoot = fs::path(VELLIPA_SOURCE_DIR) / "src";
    ASSERT_TRUE(fs::is_directory(sourceRoot));
    std::vector<std::string> offenders;
    int portableFiles = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceRoot)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h")
            continue;
        if (IsWin32File(entry.path()))
            continue;
        ++portableFiles;
        if (IncludesWindowsHeader(entry.path()))
            offenders.push_back(entry.path().string());
    }
    EXPECT_GT(portableFiles, 0);
    EXPECT_TRUE(offenders.empty()) << "windows.h outside the front end: " << offenders.front();
}

TEST(Layering, PortableFilesIncludeNothingAboveTheirFolder)
{
    const fs::path sourceRoot = fs::path(VELLIPA_SOURCE_DIR) / "src";
    std::vector<std::string> offences;
    int checked = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(sourceRoot)) {
        const std::string ext = entry.path().extension().string();
        if ((ext != ".cpp" && ext != ".h") || IsWin32File(entry.path()))
            continue;
        const std::string folder = entry.path().parent_path().filename().string();
        ASSERT_GE(LayerOf(folder), 0) << "a folder of src/ missing from the layers: " << folder;
        for (const std::string& included : IncludedFolders(entry.path())) {
            ++checked;
            if (LayerOf(included) > LayerOf(folder))
                offences.push_back(entry.path().filename().string() + " includes " + included + "/");
        }
    }
    EXPECT_GT(checked, 0);
    for (const std::string& offence : offences)
        ADD_FAILURE() << offence;
}

}  // namespace
