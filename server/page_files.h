#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The two files of a settings page: its data file (x.rc, x.conf, x.yml) and the template beside
// it (x.rc.html, x.conf.html, x.yml.html).
struct PagePaths {
    std::string dataFile;
    std::string templateFile;
    // Asked for by the data file's address, the page takes the form's "set;KEY" fields; by the
    // template's, it is only shown.
    bool takesFields = false;
};

// The page that `path` names when its data file's extension is one of `extensions`: the data
// file x.EXT itself, or its template x.EXT.html; nothing for any other path.
std::optional<PagePaths> pagePathsOf(const std::string& path,
                                     const std::vector<std::string>& extensions);

// The most a page's file may hold: settings files and their pages are a few kilobytes.
constexpr std::size_t maxPageFileBytes = std::size_t{1} << 20;

// The whole content of one of a page's files. It is opened without blocking and looked at as
// opened, so that a named pipe or a device in its place is never read: nothing when the path
// names nothing (or a folder); raises Error naming the file when it is no regular file, holds
// more than maxPageFileBytes, or cannot be read.
std::optional<std::string> readPageFile(const std::string& path);
