#pragma once

#include <optional>
#include <string>

// The data file of a settings page, read from its text once, as its kind (a resource file, a
// mockYAML document) reads and changes it.
class PageData {
  public:
    virtual ~PageData() = default;

    // The value the file holds for the key (in a YAML document a path of mapping keys joined by
    // ":"); nothing when it holds none: an absent or empty resource entry, a path that leads to
    // no scalar.
    virtual std::optional<std::string> valueOf(const std::string& key) const = 0;
    // What makes a posted key one that this kind of file cannot hold; nothing when it can.
    virtual std::optional<std::string> keyProblem(const std::string& key) const = 0;
    // Whether a value can be stored under the key: a resource file takes any key, a YAML page
    // changes only the scalars that are there.
    virtual bool takes(const std::string& key) const = 0;
    // Sets the key's value, as valueOf and storedText see it.
    virtual void set(const std::string& key, const std::string& value) = 0;
    // The text the file was read from with every value set so far stored where its line or
    // scalar stands; every other byte stays, so it is that text itself when nothing changed.
    virtual std::string storedText(const std::string& text) const = 0;
};
