/*
 * Reads form parameters, converts percent escapes and asks about paths. Parameters take one of two
 * routes: getParams decodes leniently through parseQuery and urlDecode, while getParamsStrictly
 * uses percentDecode and fails on a bad escape. Both split the raw text with forEachPart before
 * decoding, so an escaped "&" or "=" stays inside its name or value.
 */
#include "server/dutil.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>

namespace dutil {

namespace {

// The text that holds the parameters: the query of a GET, the body of a POST without its
// trailing line ends; none for other methods.
bool paramText(const HttpRequest& request, std::string& text) {
    if (request.method == "GET") {
        text = request.query;
        return true;
    }
    if (request.method == "POST") {
        // A body that is empty or holds only line ends gives npos and therefore an empty text.
        const std::size_t end = request.body.find_last_not_of("\r\n");
        text = end == std::string::npos ? std::string() : request.body.substr(0, end + 1);
        return true;
    }
    return false;
}

// Calls part(name, value) with the undecoded sides of every "name=value" part; stops with
// false as soon as one call does.
template <typename Part>
bool forEachPart(const std::string& text, Part part) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t amp = text.find('&', start);
        const std::size_t end = amp == std::string::npos ? text.size() : amp;
        const std::size_t eq = text.find('=', start);
        // The first "=" may belong to a later part or be npos, the largest value; either way it is
        // not below `end` and the part is skipped. In "a&b=1" the first part has end 1 and eq 3. A
        // further "=" stays in the value, so "a=b=c" gives "b=c".
        if (eq < end && !part(text.substr(start, eq - start), text.substr(eq + 1, end - eq - 1))) {
            return false;
        }
        if (amp == std::string::npos) {
            return true;
        }
        start = amp + 1;
    }
}

}  // namespace

Params getParams(const HttpRequest& request) {
    std::string text;
    return paramText(request, text) ? parseQuery(text) : Params();
}

bool getParamsStrictly(const HttpRequest& request, Params& params) {
    params.clear();
    std::string text;
    if (!paramText(request, text)) {
        // A method without parameters is no error: the result is true with `params` empty.
        return true;
    }
    return forEachPart(text, [&](const std::string& name, const std::string& value) {
        std::string key;
        // The name must be decoded first, since it picks the entry the value is written to. After
        // a false result `params` may hold earlier parts and an unfinished entry, so callers must
        // not use it.
        return percentDecode(name, key, true) && percentDecode(value, params[key], true);
    });
}

Params parseQuery(const std::string& text) {
    Params params;
    forEachPart(text, [&](const std::string& name, const std::string& value) {
        // When a name occurs twice, the later value replaces the earlier one.
        params[urlDecode(name)] = urlDecode(value);
        return true;
    });
    return params;
}

std::string urlDecode(const std::string& text) {
    std::string plain = text;
    // Done before the escapes are decoded, so that a "+" produced by "%2B" is kept.
    for (char& c : plain) {
        if (c == '+') {
            c = ' ';
        }
    }
    std::string out;
    out.reserve(plain.size());
    std::size_t from = 0;
    for (;;) {
        const std::size_t percent = plain.find('%', from);
        if (percent == std::string::npos) {
            return out.append(plain, from);
        }
        out.append(plain, from, percent - from);
        // The (at most) two characters after the "%", read as formatted input reads "%x";
        // a "%" near the end takes only what is there.
        const std::string digits = plain.substr(percent + 1, 2);
        // Both characters are consumed even if only the first is a digit: "%4z" gives the byte 4
        // and drops the "z". Without any digit the result is a zero byte.
        unsigned int value = 0;
        if (std::sscanf(digits.c_str(), "%x", &value) != 1) {
            value = 0;
        }
        out += static_cast<char>(value & 0xffu);
        from = percent + 1 + digits.size();
    }
}

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

bool percentDecode(const std::string& text, std::string& out, bool plusIsSpace) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // The bound makes sure both digits exist, and the second is read only if the first is
            // valid. "%41" gives 4 * 16 + 1 = 65, the letter "A".
            const int high = i + 2 < text.size() ? hexDigit(text[i + 1]) : -1;
            const int low = high >= 0 ? hexDigit(text[i + 2]) : -1;
            if (low < 0) {
                return false;
            }
            out += static_cast<char>(high * 16 + low);
            // Skips the two digits; the loop's own step passes the "%".
            i += 2;
        } else {
            out += (plusIsSpace && c == '+') ? ' ' : c;
        }
    }
    return true;
}

std::string percentEncode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    static const std::string plainChars = "-._~/!$'()*+,;=@";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // A plain char may be negative, which isalnum does not accept and which would give a
        // negative index into `hex`. A space, byte 32, comes out as "%20".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || plainChars.find(c) != std::string::npos) {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

// stat follows symbolic links, so a link counts as what it points to, and a dangling one is
// neither file nor directory.
bool isFile(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace dutil
