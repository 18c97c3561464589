#include <gtest/gtest.h>

#include "common/errors.h"
#include "server/rc_filter.h"
#include "server/rc_responser.h"
#include "server/yaml_filter.h"
#include "server/yaml_responser.h"
#include "temp_dir.h"

namespace {

HttpRequest pageRequest(const std::string& method, const std::string& path,
                        const std::string& body = "") {
    HttpRequest request(method + " /" + path + " HTTP/1.0\r\n\r\n" + body);
    request.localPath = path;
    request.extension = path.substr(path.rfind('.') + 1);
    return request;
}

HttpResponse templatePage(const std::string& body) {
    HttpResponse response("HTTP/1.0 200 OK");
    response.setBody(body);
    response.finish();
    return response;
}

TEST(RcPages, StoresSetFieldsAndHandsOnToTheTemplate) {
    TempDir dir;
    TempDir::write("x.rc", "# note\na=1\nb=2\n");
    TempDir::write("x.rc.html", "${get;a}/${get;b}");
    RcResponser responser("=");

    HttpRequest get = pageRequest("GET", "x.rc");
    EXPECT_FALSE(responser.respond(get));
    EXPECT_EQ(get.localPath, "x.rc.html");
    EXPECT_EQ(get.extension, "html");

    HttpRequest post =
        pageRequest("POST", "x.rc", "set;a=5&set=9&set;=8&set;b;extra=6&other=7\r\n");
    EXPECT_FALSE(responser.respond(post));
    EXPECT_EQ(TempDir::read("x.rc"), "# note\na=5\nb=6\n");

    HttpRequest unchanged = pageRequest("POST", "x.rc", "submit=1");
    EXPECT_FALSE(responser.respond(unchanged));
    EXPECT_EQ(TempDir::read("x.rc"), "# note\na=5\nb=6\n");

    HttpRequest other = pageRequest("GET", "x.txt");
    EXPECT_FALSE(responser.respond(other));
    EXPECT_EQ(other.localPath, "x.txt");
    HttpRequest missing = pageRequest("GET", "none.rc");
    EXPECT_EQ(responser.respond(missing)->status, "HTTP/1.0 404 Not Found");
}

TEST(RcPages, FilterFillsOnlyResourceTemplates) {
    TempDir dir;
    TempDir::write("x.rc", "a=1\nempty=\n");
    RcFilter filter("=");
    HttpResponse page = templatePage("${get;a}|${get;empty}|${get;zz}");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(filter.filter(pageRequest("GET", "x.rc.html"), page));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[WARN] x.rc: empty not found\r\n[WARN] x.rc: zz not found\r\n");
    EXPECT_EQ(page.body(), "1||");

    HttpResponse plain = templatePage("${get;a}");
    EXPECT_TRUE(filter.filter(pageRequest("GET", ".rc.html"), plain));
    EXPECT_TRUE(filter.filter(pageRequest("GET", "x.html"), plain));
    EXPECT_EQ(plain.body(), "${get;a}");
    EXPECT_THROW(filter.filter(pageRequest("GET", "none.rc.html"), plain), FileOpenError);
}

TEST(YamlPages, PathsIntoMappings) {
    TempDir dir;
    TempDir::write("c.yml",
                   "---\nPort: 80\nChain:\n  Enable: 1\n  Browser: \"a b\"\nList:\n  - x\n");
    TempDir::write("c.yml.html", "t");
    YamlFilter filter;
    HttpResponse page =
        templatePage("${get;Port}|${get;Chain:Browser}|${get;List}|${get;Chain}|${get;Port:x}");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(filter.filter(pageRequest("GET", "c.yml.html"), page));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[WARN] c.yml: List not found\r\n[WARN] c.yml: Chain not found\r\n"
              "[WARN] c.yml: Port:x not found\r\n");
    EXPECT_EQ(page.body(), "80|a b|||");

    YamlResponser responser;
    HttpRequest post =
        pageRequest("POST", "c.yml", "set;Chain:Enable=0&set;Absent=1&set;List=y&set;Port=81");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(responser.respond(post));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "[WARN] c.yml: Absent not found\r\n[WARN] c.yml: List not found\r\n");
    EXPECT_EQ(post.localPath, "c.yml.html");
    HttpResponse after = templatePage("${get;Port}|${get;Chain:Enable}|${get;Chain:Browser}");
    filter.filter(pageRequest("GET", "c.yml.html"), after);
    EXPECT_EQ(after.body(), "81|0|a b");
    EXPECT_EQ(TempDir::read("c.yml").find("Absent"), std::string::npos);
}

}  // namespace
