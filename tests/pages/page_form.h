#pragma once

#include <map>
#include <string>
#include <vector>

// The attributes of a number input, as the page writes them ("" when absent).
struct NumberAttributes {
    std::string step;
    std::string min;
    std::string max;
};

// The form of a settings page as a browser would post it: the address it posts to and every
// named field with the value it holds (an input's value, a select's chosen option).
struct PageForm {
    std::string action;
    // Field names in page order, and their values.
    std::vector<std::string> names;
    std::map<std::string, std::string> values;
    // The option values of each select, in page order.
    std::map<std::string, std::vector<std::string>> options;
    // The range of each number input.
    std::map<std::string, NumberAttributes> numbers;

    // Where a browser sends the form: the action without its fragment.
    std::string target() const { return action.substr(0, action.find('#')); }
    // The form's fields, with `changes` in place of their values, as a form body.
    std::string body(const std::map<std::string, std::string>& changes = {}) const;
};

// Reads the first form of an HTML page; an empty action when there is none.
PageForm readPageForm(const std::string& html);

// The value of attribute `name` in one tag's text, decoded; "" when absent.
std::string tagAttribute(const std::string& tag, const std::string& name);
