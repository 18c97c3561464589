#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the game needs of the settings server's configuration (webnook.yml) to start it and
// open its pages: its port, and whether it starts a browser itself, which one and on what
// page (WindowsBrowserChain's Enable, Browser and File).
//
// The game cannot link the server's mockYAML reader, so it reads these entries itself, line by
// line, by the rules that reader has for a mapping's scalar entries: a document header "---"
// first; blank lines and comments skipped; nesting by indentation; keys and values plain
// (a value up to a "#") or in single or double quotes (double-quoted ones unescaped);
// a later entry replacing an earlier one of the same key; sequence items skipped. A file the
// rules do not cover (no header, a line without a colon, an unclosed quote) gives nothing.
struct WebnookConfig {
    // The port, when the file names one the server can listen on (0 to 65535).
    std::optional<std::int32_t> port;
    bool startsBrowser = false;
    std::string browser;
    std::string browserFile;
};

WebnookConfig readWebnookConfig(const std::string& text);
