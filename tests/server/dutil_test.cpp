/*
 * Checks text decoding, query parsing, the choice of a request's parameters by method, and the
 * file and directory tests. The parsing cases rely on decoding, and the request cases rely on
 * parsing, so a decoding error can fail several tests at once.
 */
#include "server/dutil.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

TEST(Dutil, UrlDecode) {
    // A percent sign takes up to two characters with it, even when they are not hexadecimal:
    // "%4gz" gives byte 4 and then z.
    const std::pair<std::string, std::string> cases[] = {
        {"%41%42+c", "AB c"},
        {"%2b", "+"},
        {"%2B", "+"},
        {"a+b", "a b"},
        {"%4g", "\x04"},
        {"%4gz", "\x04z"},
        {"%zz", std::string(1, '\0') + ""},
        {"100%", std::string("100") + '\0'},
        {"%4", "\x04"},
        {"%", std::string(1, '\0')},
        {"x%e9y", "x\xe9y"},
        {"no escapes", "no escapes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(dutil::urlDecode(c.first), c.second);
    }
}

TEST(Dutil, ParseQuery) {
    // The first equals sign splits, so a gets "b=c". A piece without one, such as flag, gives no
    // entry, and the later k wins.
    const dutil::Params params = dutil::parseQuery("a=b=c&flag&&x=%41%42+c&k=1&k=2&=empty&v=");
    const dutil::Params expected = {
        {"a", "b=c"}, {"x", "AB c"}, {"k", "2"}, {"", "empty"}, {"v", ""}};
    EXPECT_EQ(params, expected);
    EXPECT_TRUE(dutil::parseQuery("").empty());
}

TEST(Dutil, GetParamsByMethod) {
    // The request parser drops one of the two final line ends, so getParams must drop the other
    // for b to be "2".
    HttpRequest post("POST /x HTTP/1.0\r\n\r\na=1&b=2\r\n\r\n");
    EXPECT_EQ(dutil::getParams(post), (dutil::Params{{"a", "1"}, {"b", "2"}}));

    HttpRequest get("GET /x?a=1 HTTP/1.0\r\n\r\nb=2");
    get.query = "a=1";
    EXPECT_EQ(dutil::getParams(get), (dutil::Params{{"a", "1"}}));

    HttpRequest other("PUT /x HTTP/1.0\r\n\r\nb=2");
    other.query = "a=1";
    EXPECT_TRUE(dutil::getParams(other).empty());
}

TEST(Dutil, FileAndDirectory) {
    const TempFolder folder;
    const std::string& dir = folder.path();
    const std::string file = dir + "/f";
    std::ofstream(file) << "x";
    EXPECT_TRUE(dutil::isFile(file));
    EXPECT_FALSE(dutil::isDirectory(file));
    EXPECT_TRUE(dutil::isDirectory(dir));
    EXPECT_FALSE(dutil::isFile(dir));
    EXPECT_FALSE(dutil::isFile(file + "missing"));
    EXPECT_FALSE(dutil::isDirectory(file + "missing"));
}

}  // namespace
