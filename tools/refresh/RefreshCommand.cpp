/*
 * Brings level files into the text LevelWriter produces and reports on their screws. RunRefresh
 * turns the arguments into a list of paths and the check flag; Refresh then takes the files one by
 * one, prints each level's report and compares the file's bytes with the writer's output. A file
 * that cannot be read or written is counted and the run goes on, so the exit status is settled
 * from the counts at the end.
 */
#include "refresh/RefreshCommand.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "authoring/AuthoringCommand.h"
#include "authoring/AuthoringReports.h"
#include "authoring/LevelWriter.h"

namespace studio {

namespace {
// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1. The
// unmatched figure is right as long as each entry of the report ends its line.
int Lines(const std::string& text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}
}  // namespace

int Refresh(const LevelEditorUpdator& updator, bool checkOnly) {
    int rewritten = 0, stale = 0, unreadable = 0, failed = 0;
    for (const std::string& path : updator.arLevelEditors) {
        const std::string name = std::filesystem::path(path).filename().string();
        auto level = ReadLevelFile(path);
        if (!level) {
            ++unreadable;
            continue;
        }
        const authoring::LevelReport report = authoring::SetLevel(*level);
        std::cout << name << ": screws=" << report.TotalScrews << " unmatched=" << Lines(report.ScrewsRemaining);
        // Binary mode keeps the bytes as they are on disk; with newline translation a file
        // differing just in its line endings could pass as up to date.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        const std::string canonical = LevelWriter::Write(*level);
        if (text.str() != canonical) {
            // Both branches leave a matching file untouched, so a second run over rewritten files
            // has nothing to write.
            if (checkOnly) {
                ++stale;
                std::cout << " stale";
            } else {
                std::string error;
                if (LevelWriter::WriteFile(path, *level, &error)) {
                    ++rewritten;
                    std::cout << " rewritten";
                } else {
                    ++failed;
                    std::cerr << name << ": " << error << "\n";
                }
            }
        }
        std::cout << "\n";
        if (!report.ScrewsRemaining.empty()) std::cout << report.ScrewsRemaining;
    }
    std::cout << "refresh: levels=" << updator.arLevelEditors.size() << " rewritten=" << rewritten << " stale=" << stale
              << " unreadable=" << unreadable << "\n";
    // An unreadable level outranks the other results: with one unreadable and three stale files
    // the status is 2, not 1.
    if (unreadable) return 2;
    return stale || failed ? 1 : 0;
}

int RunRefresh(const std::vector<std::string>& args) {
    const char* usage =
        "usage: level-studio refresh [--check] FILE...\n"
        "  rewrites each level in the writer's form and prints its screw count and the (colour,\n"
        "  shape) pairs its boxes do not match; --check writes nothing and fails on a stale file\n";
    LevelEditorUpdator updator;
    bool check = false;
    // Options and files may come in any order, since nothing runs until the whole list is read;
    // help returns at once, even after file names.
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::cout << usage;
            return 0;
        }
        if (a == "--check") {
            check = true;
        } else if (a.rfind("--", 0) == 0) {
            std::cerr << "refresh: unknown option '" << a << "'\n" << usage;
            return 2;
        } else {
            updator.arLevelEditors.push_back(a);
        }
    }
    if (updator.arLevelEditors.empty()) {
        std::cerr << usage;
        return 2;
    }
    return Refresh(updator, check);
}

}  // namespace studio
