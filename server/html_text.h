#pragma once

#include <string>

// The text with "&", "<", ">", double and single quotes as character references, so that it
// shows as it is in a page and in a quoted attribute.
std::string htmlEscape(const std::string& text);
