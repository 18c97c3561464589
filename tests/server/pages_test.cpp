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

// A page with a field of each kind, as the settings pages write them.
const std::string fieldsPage =
    "<head><title>t</title></head><form>"
    "<label for=\"rank\">Difficulty</label><select id=\"rank\" name=\"set;rank\">"
    "<option value=\"0.25\">Easy</option><option value=\"0.5\" ${if;rank;0.5;selected}>Normal"
    "</option><option value=\"1.0\" ${if;rank;1.0;selected}>Lunatic</option></select>"
    "<select name=\"set;sep\"><option value=\"&quot; &amp;\">q</option><option>plain</option>"
    "</select>"
    "<input type=\"number\" id=\"Port\" name=\"set;Port\" value=\"${get;Port}\" step=\"1\" "
    "min=\"1\" max=\"65535\">"
    "<input type=\"number\" name=\"set;speed\" value=\"${get;speed}\" step=\"any\" min=\"0\">"
    "<input type=\"number\" name=\"set;half\" step=\"0.5\" min=\"1\">"
    "<input type=\"number\" name=\"set;count\" aria-label=\"Count\">"
    "<input type=\"text\" id=\"name\" name=\"set;name\" value=\"${get;name}\" pattern=\"\\S+\">"
    "</form>";

// The rules come from the page's field for the key, never from the value the file holds.
TEST(SettingsPages, ValueRulesComeFromThePage) {
    struct Case {
        const char* key;
        const char* current;
        std::string value;
        std::optional<std::string> problem;
    };
    const std::string notAChoice = "rank must be one of the page's choices: 0.25, 0.5, 1.0";
    const std::string control = " cannot hold line breaks or other control characters";
    const Case cases[] = {
        {"rank", "1", "0.5", std::nullopt},
        {"rank", "0.5", "1.0", std::nullopt},
        {"rank", "0.5", "9", notAChoice},
        {"rank", "", "1e308", notAChoice},
        {"rank", "0.5", "1", notAChoice},
        {"rank", "0.6", "0.6", std::nullopt},
        {"rank", "0.6", "0.7", notAChoice + ", 0.6"},
        {"sep", "", "\" &", std::nullopt},
        {"sep", "", "plain", std::nullopt},
        {"sep", "", "q", "sep must be one of the page's choices: \" &, plain"},
        {"Port", "8750", "80", std::nullopt},
        {"Port", "8750", "65535", std::nullopt},
        {"Port", "8750", "70000", "Port must be at most 65535"},
        {"Port", "8750", "0", "Port must be at least 1"},
        {"Port", "8750", "80.5", "Port must be a whole number"},
        {"Port", "8750", "", "Port must be a whole number"},
        {"Port", "8750", "99999999999", "Port must be a whole number"},
        {"speed", "4", "5.5", std::nullopt},
        {"speed", "4", "0", std::nullopt},
        {"speed", "4", "fast", "speed must be a number"},
        {"speed", "4", " 5", "speed must be a number"},
        {"speed", "4", "inf", "speed must be a number"},
        {"speed", "4", "1e400", "speed must be a number"},
        {"speed", "4", "0x10", "speed must be a number"},
        {"speed", "4", "-1", "speed must be at least 0"},
        {"half", "1", "2.5", std::nullopt},
        {"half", "1", "1.25", "half must be a multiple of 0.5 from 1"},
        {"count", "0.5", "3", std::nullopt},
        {"count", "3", "3.5", "count must be a whole number"},
        {"name", "12345", "a.ogg", std::nullopt},
        {"name", "", "two words", std::nullopt},
        {"name", "", "a\tb", std::nullopt},
        {"name", "", "a\nb", "name" + control},
        {"name", "", std::string("a\0b", 3), "name" + control},
        {"name", "", "\x7f", "name" + control},
        {"absent", "1", "anything", std::nullopt},
        {"absent", "", "a\rb", "absent" + control},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valueProblem(fieldsPage, c.key, c.current, c.value), c.problem)
            << c.key << "=" << testing::PrintToString(c.value);
    }
    // A page without fields (or a file without a page) stores any text.
    EXPECT_EQ(valueProblem("${get;a}", "rank", "0.5", "9"), std::nullopt);
}

TEST(SettingsPages, KeysThatCannotBeStored) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"rank", std::nullopt},
        {"WindowsBrowserChain:File", std::nullopt},
        {"a#", std::nullopt},
        {"a b", "a key cannot hold white space"},
        {"a\tb", "a key cannot hold control characters"},
        {"a\nb", "a key cannot hold control characters"},
        {std::string("a\0", 2), "a key cannot hold control characters"},
        {"a=b", "a key cannot hold \"=\""},
        {"#rank", "a key cannot start with \"#\""},
    };
    for (const auto& [key, problem] : cases) {
        EXPECT_EQ(keyProblem(key), problem) << testing::PrintToString(key);
    }
}

TEST(SettingsPages, RefusedFormsLeaveTheFileAsItWas) {
    TempDir dir;
    const std::string rcText = "Port=8750\nspeed=0.5\nname=ship\nrank=0.5\n";
    const std::string ymlText = "---\nPort: 8750\nspeed: 0.5\nname: x\nrank: 0.5\nOther: y\n";
    TempDir::write("x.rc", rcText);
    TempDir::write("x.rc.html", fieldsPage);
    TempDir::write("x.yml", ymlText);
    TempDir::write("x.yml.html", fieldsPage);
    struct Case {
        const char* form;
        const char* reason;
    };
    const Case cases[] = {
        {"set;name=a%0Ab", "name cannot hold line breaks or other control characters"},
        {"set;Port=fast", "Port must be a whole number"},
        {"set;Port=70000", "Port must be at most 65535"},
        {"set;speed=half", "speed must be a number"},
        {"set;rank=9", "rank must be one of the page&#39;s choices"},
        {"set;name=%", "the form holds an invalid percent escape"},
        {"set%3Bname%4=1", "the form holds an invalid percent escape"},
        {"set;a+b=1", "a key cannot hold white space"},
        {"set;%23name=1", "a key cannot start with &quot;#&quot;"},
        {"set;a%3Db=1", "a key cannot hold &quot;=&quot;"},
    };
    RcResponser rc("=");
    YamlResponser yml;
    testing::internal::CaptureStdout();
    for (const Case& c : cases) {
        // The refusal comes before any field is stored, whatever the order of the fields.
        for (const char* file : {"x.rc", "x.yml"}) {
            const std::string form = std::string(c.form) + "&set;Other=new";
            HttpRequest post = pageRequest("POST", file, form);
            const std::optional<HttpResponse> refusal =
                (file == std::string("x.rc") ? static_cast<Responser&>(rc)
                                             : static_cast<Responser&>(yml))
                    .respond(post);
            EXPECT_TRUE(refusal) << file << " " << form;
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
    EXPECT_NE(log.find("[WARN] x.rc: Port must be at most 65535\r\n"), std::string::npos);
    EXPECT_NE(log.find("[WARN] x.yml: speed must be a number\r\n"), std::string::npos);

    // Values that fit are stored, whatever the file held before.
    HttpRequest fits = pageRequest("POST", "x.rc", "set;Port=80&set;speed=2&set;name=12");
    EXPECT_FALSE(rc.respond(fits));
    EXPECT_EQ(TempDir::read("x.rc"), "Port=80\nspeed=2\nname=12\nrank=0.5\n");
}

// The refusal is a page of its own in the look of the form's page: the page's head, the
// problem, the field by its label and a way back that keeps what was typed.
TEST(SettingsPages, TheRefusalPageShowsTheProblemAtItsField) {
    TempDir dir;
    TempDir::write("x.rc", "rank=0.5\n");
    TempDir::write("x.rc.html", fieldsPage);
    RcResponser rc("=");
    HttpRequest post = pageRequest("POST", "x.rc", "set;rank=%24%7Bget;rank%7D");
    testing::internal::CaptureStdout();
    const std::optional<HttpResponse> refusal = rc.respond(post);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(refusal);
    const std::string& body = refusal->body();
    EXPECT_EQ(body.rfind("<head><title>t</title></head>", 0), 0u) << body;
    EXPECT_NE(body.find("<h2>Difficulty</h2>"), std::string::npos) << body;
    EXPECT_NE(body.find("href=\"/x.rc\" onclick=\"history.back(); return false\""),
              std::string::npos);
    // What was posted shows as text, and the page's filter does not read it as an expression.
    RcFilter filter("=");
    HttpResponse shown = *refusal;
    EXPECT_TRUE(filter.filter(post, shown));
    EXPECT_EQ(shown.body(), body);
}

// A select whose key holds a value none of its options has shows that value as a choice of
// its own, chosen, so that the next save keeps it.
TEST(SettingsPages, AValueSetByHandIsAChoiceOfItsOwn) {
    TempDir dir;
    RcFilter rcFilter("=");
    YamlFilter yamlFilter;
    // The page of x.rc or x.yml as its filter fills it from the file's text.
    const auto filled = [&](const std::string& file, const std::string& text) {
        TempDir::write(file, text);
        Filter& filter = file == "x.rc" ? static_cast<Filter&>(rcFilter) : yamlFilter;
        HttpResponse page = templatePage(fieldsPage);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(filter.filter(pageRequest("GET", file + ".html"), page));
        testing::internal::GetCapturedStdout();
        return page.body();
    };
    for (const auto& [file, text] :
         {std::pair<std::string, std::string>{"x.rc", "rank=0.6\nsep=<b>\n"},
          {"x.yml", "---\nrank: 0.6\nsep: <b>\n"}}) {
        const std::string page = filled(file, text);
        EXPECT_NE(page.find("Lunatic</option>  <option value=\"0.6\" selected>0.6 (set by hand)"
                            "</option>\n        </select>"),
                  std::string::npos)
            << page;
        EXPECT_NE(page.find("<option value=\"&lt;b&gt;\" selected>&lt;b&gt; (set by hand)"),
                  std::string::npos)
            << page;
    }
    const std::string chosen = filled("x.rc", "rank=1.0\n");
    EXPECT_EQ(chosen.find("set by hand"), std::string::npos) << "an empty sep is no value";
    EXPECT_NE(chosen.find("\"1.0\" selected>Lunatic"), std::string::npos);
}

}  // namespace
