#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/errors.h"
#include "server/rc_filter.h"
#include "server/rc_responser.h"
#include "server/typical_responses.h"
#include "server/value_rules.h"
#include "server/yaml_filter.h"
#include "server/yaml_responser.h"
#include "tests/support/temp_dir.h"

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
    // A template without its resource file is no page.
    EXPECT_FALSE(filter.filter(pageRequest("GET", "none.rc.html"), plain));
    EXPECT_EQ(plain.status, "HTTP/1.0 404 Not Found");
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

TEST(YamlPages, SaveRewritesOnlyTheChangedValuesWhereTheyStand) {
    TempDir dir;
    const std::string before =
        "# settings\n--- # mockYAML:0.1\nPort: 8750   # the port\nName: 'old'\n"
        "Chain:\n  Browser: x\n  File: a.html\nPort: 8751\nTail: t";
    TempDir::write("c.yml", before);
    TempDir::write("c.yml.html", "t");
    YamlResponser responser;
    // Port is set twice in the file: only the line the reader uses changes.
    HttpRequest post = pageRequest(
        "POST", "c.yml", "set;Port=9000&set;Name=two+words&set;Chain:File=a.html&set;Tail=%23t");
    EXPECT_FALSE(responser.respond(post));
    EXPECT_EQ(TempDir::read("c.yml"),
              "# settings\n--- # mockYAML:0.1\nPort: 8750   # the port\nName: \"two words\"\n"
              "Chain:\n  Browser: x\n  File: a.html\nPort: 9000\nTail: \"#t\"");

    HttpRequest same = pageRequest("POST", "c.yml", "set;Port=9000");
    ASSERT_EQ(::chmod("c.yml", 0444), 0);
    EXPECT_FALSE(responser.respond(same)) << "an unchanged save writes nothing";
}

TEST(SettingsPages, RefusedFormsLeaveTheFileAsItWas) {
    TempDir dir;
    const std::string rcText = "speed=3\nrate=0.5\nname=ship\n";
    const std::string ymlText = "---\nPort: 8750\nRate: 0.5\nName: x\nOther: y\n";
    TempDir::write("x.rc", rcText);
    TempDir::write("x.rc.html", "t");
    TempDir::write("x.yml", ymlText);
    TempDir::write("x.yml.html", "t");
    struct Case {
        const char* rcForm;
        const char* ymlForm;
        const char* reason;
    };
    const Case cases[] = {
        {"set;name=a%0Ab", "set;Name=a%0Ab", "cannot hold line breaks or other control characters"},
        {"set;name=a%00b", "set;Name=a%00", "cannot hold line breaks or other control characters"},
        {"set;name=a%1Fb", "set;Name=%7F%01",
         "cannot hold line breaks or other control characters"},
        {"set;speed=fast", "set;Port=fast", "must be a whole number"},
        {"set;speed=", "set;Port=", "must be a whole number"},
        {"set;speed=1.5", "set;Port=1.5", "must be a whole number"},
        {"set;speed=99999999999", "set;Port=+", "must be a whole number"},
        {"set;rate=", "set;Rate=", "must be a number"},
        {"set;rate=half", "set;Rate=0.5x", "must be a number"},
        {"set;name=%", "set;Name=%zz", "the form holds an invalid percent escape"},
        {"set;name=%4", "set%3BName%4=1", "the form holds an invalid percent escape"},
    };
    RcResponser rc("=");
    YamlResponser yml;
    testing::internal::CaptureStdout();
    for (const Case& c : cases) {
        // The refusal comes before any field is stored, whatever the order of the fields.
        for (const std::string& form :
             {std::string(c.rcForm) + "&set;a=new", std::string(c.ymlForm) + "&set;Other=new"}) {
            const bool isRc = form.find("set;a=") != std::string::npos;
            HttpRequest post = pageRequest("POST", isRc ? "x.rc" : "x.yml", form);
            const std::optional<HttpResponse> refusal =
                (isRc ? static_cast<Responser&>(rc) : static_cast<Responser&>(yml)).respond(post);
            EXPECT_TRUE(refusal) << form;
            if (!refusal) {
                continue;
            }
            EXPECT_EQ(refusal->status, "HTTP/1.0 400 Bad Request");
            EXPECT_NE(refusal->body().find(c.reason), std::string::npos) << refusal->body();
        }
    }
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(TempDir::read("x.rc"), rcText);
    EXPECT_EQ(TempDir::read("x.yml"), ymlText);
    EXPECT_NE(log.find("[WARN] x.rc: speed must be a whole number\r\n"), std::string::npos);
    EXPECT_NE(log.find("[WARN] x.yml: Rate must be a number\r\n"), std::string::npos);

    // Kinds that fit are stored: a whole number is a number too, and text takes anything.
    HttpRequest fits = pageRequest("POST", "x.rc", "set;speed=-7&set;rate=2&set;name=12");
    EXPECT_FALSE(rc.respond(fits));
    EXPECT_EQ(TempDir::read("x.rc"), "speed=-7\nrate=2\nname=12\n");
}

// A number field of the page states its key's kind as the browser reads it, whatever the
// current value looks like; other fields leave it to the current value.
TEST(SettingsPages, NumberFieldsOfThePageStateTheKind) {
    const std::string page =
        "<input type=\"number\" id=\"s\" name=\"set;speed\" value=\"${get;speed}\" step=\"any\">"
        "<input type=\"number\" name=\"set;turns\" value=\"${get;turns}\" min=\"0\">"
        "<input type=\"number\" name=\"set;half\" step=\"0.5\">"
        "<input type=\"text\" name=\"set;music\" value=\"${get;music}\">"
        "<select name=\"set;stage\"><option value=\"1\">1</option></select>";
    struct Case {
        const char* key;
        const char* current;
        const char* value;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {"speed", "4", "5.5", std::nullopt},
        {"speed", "4", "fast", "speed must be a number"},
        {"turns", "0.5", "1.5", "turns must be a whole number"},
        {"turns", "", "12", std::nullopt},
        {"half", "1", "1.5", std::nullopt},
        {"music", "1", "a.ogg", "music must be a whole number"},
        {"stage", "1", "two", "stage must be a whole number"},
        {"stage", "1", "3", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueProblem(page, c.key, c.current, c.value), c.problem)
            << c.key << " " << c.value;
    }
}

TEST(SettingsPages, RefusalPageNamesTheKey) {
    EXPECT_EQ(valueProblem("", "playerSpeed", "3", "fast"), "playerSpeed must be a whole number");
    EXPECT_EQ(valueProblem("", "rokSlowDown", "0.25", "x"), "rokSlowDown must be a number");
    EXPECT_EQ(valueProblem("", "title", "", "a\tb"), std::nullopt);
    EXPECT_EQ(TypicalResponses::badRequestExplained("a<b must be a number").body(),
              "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\"><HTML><HEAD><TITLE>400 Bad "
              "Request</TITLE></HEAD><BODY><H1>Bad Request</H1><P>a&lt;b must be a number</P>");
}

}  // namespace
