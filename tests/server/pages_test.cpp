/*
 * Drives settings pages from request to stored file through the same kind of responder chain that
 * the server uses. A page is a data file, x.rc or c.yml, with a template beside it whose name adds
 * ".html". A GET fills the template from the data file; a POST first checks each "set;key=value"
 * field against the template's own form fields, then stores them and answers with the filled page.
 * ValueRules and keyProblem, which make those checks, are also tested directly. The tests work on
 * real files under relative names, so a TempDir has to exist before the first write and outlive
 * the last request.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "server/final_responser.h"
#include "server/local_file_responser.h"
#include "server/page_context.h"
#include "server/rc_filter.h"
#include "server/rc_responser.h"
#include "server/responder_chain.h"
#include "server/value_rules.h"
#include "server/yaml_filter.h"
#include "server/yaml_responser.h"
#include "tests/support/temp_dir.h"

namespace {

// The links of the chain that serve settings pages, as the server builds them, in front of the
// final 500 for everything else.
ResponderChain pageChain() {
    // The order matters. The local file link comes first, since the later links work on the file
    // of the request, and each filter follows the responder whose pages it fills. FinalResponser
    // takes what is left, so it must stay last.
    ResponderChain chain;
    chain.addResponser(std::make_unique<LocalFileResponser>(std::vector<std::string>{}));
    chain.addResponser(std::make_unique<YamlResponser>("text/html", 8080));
    chain.addFilter(std::make_unique<YamlFilter>());
    chain.addResponser(std::make_unique<RcResponser>("=", "text/html", 8080));
    chain.addFilter(std::make_unique<RcFilter>());
    chain.addResponser(std::make_unique<FinalResponser>());
    return chain;
}

HttpRequest pageRequest(const std::string& method, const std::string& path,
                        const std::string& body = "") {
    // The body follows the blank line without a Content-Length.
    return HttpRequest(method + " /" + path + " HTTP/1.0\r\n\r\n" + body);
}

// The answer to the request and what was logged meanwhile.
struct Served {
    HttpResponse answer;
    std::string log;
};

// The request is taken by reference because the chain writes to it, and a test may look at
// localPath and page afterwards.
Served serve(ResponderChain& chain, HttpRequest& request) {
    testing::internal::CaptureStdout();
    const std::optional<HttpResponse> answer = chain.answer(request);
    // The optional is read without a check, since the last link answers whatever the others pass
    // on. Braces evaluate from left to right, and the capture ends here in any case.
    return {*answer, testing::internal::GetCapturedStdout()};
}

// For tests that need only the answer; the request is gone when this returns.
Served serve(ResponderChain& chain, const std::string& method, const std::string& path,
             const std::string& body = "") {
    HttpRequest request = pageRequest(method, path, body);
    return serve(chain, request);
}

TEST(RcPages, StoresSetFieldsAndAnswersWithTheTemplate) {
    TempDir dir;
    // The comment line has to come through every save unchanged.
    TempDir::write("x.rc", "# note\na=1\nb=2\n");
    TempDir::write("x.rc.html", "${get;a}/${get;b}");
    ResponderChain chain = pageChain();

    // Kept in a variable so that the checks below can see what the chain left in it.
    HttpRequest get = pageRequest("GET", "x.rc");
    const HttpResponse page = serve(chain, get).answer;
    EXPECT_EQ(page.toString(),
              "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Length: 3\r\n"
              "Content-Type: text/html\r\n\r\n1/2");
    // The request names its file still, and carries what was read of the page.
    EXPECT_EQ(get.localPath, "x.rc");
    // Stops the test if no page was attached, as the following lines dereference it.
    ASSERT_TRUE(get.page);
    EXPECT_EQ(get.page->paths.templateFile, "x.rc.html");
    EXPECT_EQ(*get.page->templateText, "${get;a}/${get;b}");

    // Of these fields only two are stored. "set" has no key and "set;" an empty one, so both are
    // skipped, as is "other". In "set;b;extra" the part after the second semicolon is ignored and
    // b becomes 6. The CR LF at the end belongs to no value.
    const Served post =
        serve(chain, "POST", "x.rc", "set;a=5&set=9&set;=8&set;b;extra=6&other=7\r\n");
    EXPECT_EQ(post.answer.body(), "5/6");
    EXPECT_EQ(TempDir::read("x.rc"), "# note\na=5\nb=6\n");

    // A form without any "set" field still gets the page, and the file stays the same.
    EXPECT_EQ(serve(chain, "POST", "x.rc", "submit=1").answer.body(), "5/6");
    EXPECT_EQ(TempDir::read("x.rc"), "# note\na=5\nb=6\n");
    // The template's own address shows the page and stores nothing.
    EXPECT_EQ(serve(chain, "GET", "x.rc.html?set;a=7").answer.body(), "5/6");
    EXPECT_EQ(TempDir::read("x.rc"), "# note\na=5\nb=6\n");
}

TEST(RcPages, WhatIsNoPageAndAPageWithoutItsFiles) {
    TempDir dir;
    // A key with an empty value is reported just like zz, which the file does not have.
    TempDir::write("x.rc", "a=1\nempty=\n");
    TempDir::write("x.rc.html", "${get;a}|${get;empty}|${get;zz}");
    TempDir::write("x.html", "${get;a}");
    TempDir::write(".rc.html", "${get;a}");
    TempDir::write("orphan.rc.html", "${get;a}");
    TempDir::write("bare.rc", "a=1\n");
    ResponderChain chain = pageChain();
    const Served page = serve(chain, "GET", "x.rc.html");
    // The warnings name the data file although the template's address was asked for.
    EXPECT_EQ(page.log, "[WARN] x.rc: empty not found\r\n[WARN] x.rc: zz not found\r\n");
    EXPECT_EQ(page.answer.body(), "1||");
    // Neither is a page: the chain goes on past the page links.
    for (const char* path : {"x.html", ".rc.html", "x.txt"}) {
        // The 500 is the mark of the last link, so it proves that no page link answered. x.html
        // has no data file extension inside its name, and ".rc.html" has nothing before it.
        EXPECT_EQ(serve(chain, "GET", path).answer.status, "HTTP/1.0 500 Internal Server Error")
            << path;
    }
    for (const char* path : {"orphan.rc.html", "orphan.rc", "bare.rc", "bare.rc.html"}) {
        // These are named like pages, so a page link answers them itself. One half of the pair is
        // missing each time, and the answer is the same under either address.
        EXPECT_EQ(serve(chain, "GET", path).answer.status, "HTTP/1.0 404 Not Found") << path;
    }
}

TEST(YamlPages, PathsIntoMappings) {
    TempDir dir;
    TempDir::write("c.yml",
                   "---\nPort: 80\nChain:\n  Enable: 1\n  Browser: \"a b\"\nList:\n  - x\n");
    // A colon steps into a mapping. Only single values can be inserted: a list, a whole mapping
    // and a path that goes on below a plain value all count as not found and leave nothing in the
    // page.
    TempDir::write("c.yml.html",
                   "${get;Port}|${get;Chain:Browser}|${get;List}|${get;Chain}|${get;Port:x}");
    ResponderChain chain = pageChain();
    const Served page = serve(chain, "GET", "c.yml.html");
    EXPECT_EQ(page.log,
              "[WARN] c.yml: List not found\r\n[WARN] c.yml: Chain not found\r\n"
              "[WARN] c.yml: Port:x not found\r\n");
    EXPECT_EQ(page.answer.body(), "80|a b|||");

    // The chain has served the old template already and must now use the new one.
    TempDir::write("c.yml.html", "${get;Port}|${get;Chain:Enable}|${get;Chain:Browser}");
    // Two of the four fields name nothing that can be set. They are logged and skipped, while the
    // fields around them are stored.
    const Served post =
        serve(chain, "POST", "c.yml", "set;Chain:Enable=0&set;Absent=1&set;List=y&set;Port=81");
    // Searched for and not compared whole, so other log lines may stand around these two.
    EXPECT_NE(post.log.find("[WARN] c.yml: Absent not found\r\n[WARN] c.yml: List not found\r\n"),
              std::string::npos)
        << post.log;
    // The page shows what was stored.
    EXPECT_EQ(post.answer.body(), "81|0|a b");
    // Browser was not in the form, so its line keeps its quotes and spacing.
    EXPECT_EQ(TempDir::read("c.yml"),
              "---\nPort: 81\nChain:\n  Enable: 0\n  Browser: \"a b\"\nList:\n  - x\n");
}

TEST(YamlPages, SaveRewritesOnlyTheChangedValuesWhereTheyStand) {
    TempDir dir;
    // The text mixes what a rewrite could lose: comments, single quotes, a key given twice and a
    // last line without a line feed.
    const std::string before =
        "# settings\n--- # mockYAML:0.1\nPort: 8750   # the port\nName: 'old'\n"
        "Chain:\n  Browser: x\n  File: a.html\nPort: 8751\nTail: t";
    TempDir::write("c.yml", before);
    TempDir::write("c.yml.html", "t");
    ResponderChain chain = pageChain();
    // Port is set twice in the file: only the line the reader uses changes.
    serve(chain, "POST", "c.yml",
          "set;Port=9000&set;Name=two+words&set;Chain:File=a.html&set;Tail=%23t");
    // The second Port line is the one in use, so 8751 becomes 9000 and the first line keeps 8750
    // and its comment. The new name comes back in double quotes. "%23t" decodes to "#t", which
    // needs quotes because a bare "#" would start a comment. No line feed is added at the end.
    EXPECT_EQ(TempDir::read("c.yml"),
              "# settings\n--- # mockYAML:0.1\nPort: 8750   # the port\nName: \"two words\"\n"
              "Chain:\n  Browser: x\n  File: a.html\nPort: 9000\nTail: \"#t\"");

    // With the file read-only, a save that tried to write it would show. The value sent is the one
    // already stored.
    ASSERT_EQ(::chmod("c.yml", 0444), 0);
    EXPECT_EQ(serve(chain, "POST", "c.yml", "set;Port=9000").answer.status, "HTTP/1.0 200 OK")
        << "an unchanged save writes nothing";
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
    "<input type=\"text\" name=\"set;keys\" required pattern=\"(KEY|JOY)_[a-z]( (KEY|JOY)_[a-z])*\""
    " title=\"Key names\">"
    "<textarea name=\"set;note\" required pattern=\"x\"></textarea>"
    "<input type=\"text\" name=\"set;odd\" pattern=\"(?=a)a\">"
    "</form>";

// The rules come from the page's field for the key, never from the value the file holds.
TEST(SettingsPages, ValueRulesComeFromThePage) {
    // current is what the file holds for the key and value is what the form sends; an empty
    // problem means that the value is accepted. value is a std::string because one case holds a
    // zero byte.
    struct Case {
        const char* key;
        const char* current;
        std::string value;
        std::optional<std::string> problem;
    };
    const std::string notAChoice = "rank must be one of the page's choices: 0.25, 0.5, 1.0";
    const std::string control = " cannot hold line breaks or other control characters";
    // Choices are compared as text, so "1" is refused although "1.0" is offered. A current value
    // outside the choices may be kept: 0.6 passes when the file holds 0.6, and is then listed as a
    // choice when 0.7 is refused. An option without a value attribute counts by its text, so
    // "plain" is a choice and the label "q" is not. Steps count from min: 2.5 is 1 plus three
    // times 0.5, while 1.25 falls between two steps. Without a step attribute a number must be
    // whole.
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
        // A text field's pattern holds for its whole value, the empty value aside.
        {"name", "12345", "a.ogg", std::nullopt},
        {"name", "", "", std::nullopt},
        {"name", "", "two words", "name does not have the form the page asks for"},
        {"name", "", "a\tb", "name does not have the form the page asks for"},
        {"name", "", "a\nb", "name" + control},
        {"name", "", std::string("a\0b", 3), "name" + control},
        {"name", "", "\x7f", "name" + control},
        {"keys", "KEY_a", "KEY_z JOY_q", std::nullopt},
        {"keys", "KEY_a", "", "keys must be filled in"},
        {"keys", "KEY_a", "KEY_z JOY_qq",
         "keys does not have the form the page asks for (Key names)"},
        {"keys", "KEY_a", "xKEY_z", "keys does not have the form the page asks for (Key names)"},
        // A textarea has no pattern, but may be required.
        {"note", "", "anything", std::nullopt},
        {"note", "", "", "note must be filled in"},
        {"absent", "1", "anything", std::nullopt},
        {"absent", "", "a\rb", "absent" + control},
    };
    // Built from the raw template, with its "${...}" expressions not yet filled in, and used for
    // every case.
    const ValueRules rules(fieldsPage);
    for (const Case& c : cases) {
        const std::optional<ValueProblem> problem = rules.problem(c.key, c.current, c.value);
        // Reduced to the bare text, so that accepted and refused cases go through one comparison.
        EXPECT_EQ(problem ? std::optional<std::string>(problem->text) : std::nullopt, c.problem)
            << c.key << "=" << testing::PrintToString(c.value);
        // A bad value is the sender's fault. pageFault is kept for a page whose own rule cannot be
        // applied, and it decides between a 400 and a 500 answer.
        EXPECT_FALSE(problem && problem->pageFault) << c.key;
    }
    // A pattern the server cannot read is not guessed at: any value but the empty one is
    // refused, as the page's fault.
    EXPECT_EQ(rules.problem("odd", "", "a"),
              (ValueProblem{"the page's pattern for odd is not one the server can check: it "
                            "holds a look-ahead",
                            true}));
    // The field is not required, so an empty value passes before its pattern is needed.
    EXPECT_EQ(rules.problem("odd", "", ""), std::nullopt);
    // A page without fields (or a file without a page) stores any text.
    EXPECT_EQ(ValueRules("${get;a}").problem("rank", "0.5", "9"), std::nullopt);
    // A label comes from the label element that points to the field's id, or else from aria-label.
    // A field with neither gives an empty string.
    EXPECT_EQ(rules.label("rank"), "Difficulty");
    EXPECT_EQ(rules.label("count"), "Count");
    EXPECT_EQ(rules.label("sep"), "");
}

TEST(SettingsPages, KeysThatCannotBeStored) {
    // The "#" is refused only at the start of a key, where it would make the line a comment, and a
    // colon is allowed because YAML paths use it. A tab is reported as a control character and not
    // as white space. The key with the zero byte is given its length, or it would end before that
    // byte.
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
    const std::string rcText = "Port=8750\nspeed=0.5\nname=ship\nrank=0.5\nodd=b\n";
    // Only this file has an Other key, the one that every form below also sets.
    const std::string ymlText =
        "---\nPort: 8750\nspeed: 0.5\nname: x\nrank: 0.5\nOther: y\nodd: b\n";
    TempDir::write("x.rc", rcText);
    TempDir::write("x.rc.html", fieldsPage);
    TempDir::write("x.yml", ymlText);
    TempDir::write("x.yml.html", fieldsPage);
    // form is the bad field as it is sent, and reason is a piece of the answer's HTML, so its
    // quotes are written as entities.
    struct Case {
        const char* form;
        const char* status;
        const char* reason;
    };
    const char* const bad = "HTTP/1.0 400 Bad Request";
    // Values, percent escapes and keys are each refused with 400. In "set%3Bname%4=1" the escape
    // in the name breaks off at the "=". The last case is a 500, as the page's own pattern cannot
    // be read.
    const Case cases[] = {
        {"set;name=a%0Ab", bad, "name cannot hold line breaks or other control characters"},
        {"set;name=a+b", bad, "name does not have the form the page asks for"},
        {"set;Port=fast", bad, "Port must be a whole number"},
        {"set;Port=70000", bad, "Port must be at most 65535"},
        {"set;speed=half", bad, "speed must be a number"},
        {"set;rank=9", bad, "rank must be one of the page&#39;s choices"},
        {"set;name=%", bad, "the form holds an invalid percent escape"},
        {"set%3Bname%4=1", bad, "the form holds an invalid percent escape"},
        {"set;a+b=1", bad, "a key cannot hold white space"},
        {"set;%23name=1", bad, "a key cannot start with &quot;#&quot;"},
        {"set;a%3Db=1", bad, "a key cannot hold &quot;=&quot;"},
        {"set;odd=a", "HTTP/1.0 500 Internal Server Error", "holds a look-ahead"},
    };
    ResponderChain chain = pageChain();
    std::string log;
    for (const Case& c : cases) {
        // The refusal comes before any field is stored, whatever the order of the fields.
        for (const char* file : {"x.rc", "x.yml"}) {
            // The field added at the end is valid. If fields were stored one by one as they were
            // checked, Other would read "new" in x.yml.
            const std::string form = std::string(c.form) + "&set;Other=new";
            const Served refused = serve(chain, "POST", file, form);
            log += refused.log;
            EXPECT_EQ(refused.answer.status, c.status) << file << " " << form;
            EXPECT_NE(refused.answer.body().find(c.reason), std::string::npos)
                << refused.answer.body();
        }
    }
    // One comparison after all the rounds is enough, since any stored field would still be there.
    EXPECT_EQ(TempDir::read("x.rc"), rcText);
    EXPECT_EQ(TempDir::read("x.yml"), ymlText);
    // The log holds the plain text, without entities, and names the data file.
    EXPECT_NE(log.find("[WARN] x.rc: Port must be at most 65535\r\n"), std::string::npos);
    EXPECT_NE(log.find("[WARN] x.yml: speed must be a number\r\n"), std::string::npos);

    // Values that fit are stored, whatever the file held before.
    serve(chain, "POST", "x.rc", "set;Port=80&set;speed=2&set;name=12");
    // odd keeps its value and does not block the save: only fields that were sent are checked, so
    // its unreadable pattern plays no part here. The name "12" is fine because the page's field is
    // a text field.
    EXPECT_EQ(TempDir::read("x.rc"), "Port=80\nspeed=2\nname=12\nrank=0.5\nodd=b\n");
}

// The refusal is a page of its own in the look of the form's page: the page's head (filled in
// like the page), the problem, the field by its label and a way back that keeps what was typed.
TEST(SettingsPages, TheRefusalPageShowsTheProblemAtItsField) {
    TempDir dir;
    TempDir::write("x.rc", "rank=0.5\n");
    // Swaps the head of fieldsPage for one that holds an expression. The 7 is the length of
    // "</head>", so the rest begins right after it.
    TempDir::write("x.rc.html", "<head><title>${get;rank}</title></head>" +
                                    fieldsPage.substr(fieldsPage.find("</head>") + 7));
    ResponderChain chain = pageChain();
    const std::string body = serve(chain, "POST", "x.rc", "set;rank=9").answer.body();
    // The title shows 0.5, the value in the file, and not the 9 that was refused.
    EXPECT_EQ(body.rfind("<head><title>0.5</title></head>", 0), 0u) << body;
    EXPECT_NE(body.find("<h2>Difficulty</h2>"), std::string::npos) << body;
    // The script goes back in the browser's history, where the typed values are still in the form,
    // and returning false keeps the link from being followed. Without scripts the href loads the
    // page afresh.
    EXPECT_NE(body.find("href=\"/x.rc\" onclick=\"history.back(); return false\""),
              std::string::npos);
}

// A select whose key holds a value none of its options has shows that value as a choice of
// its own, chosen, so that the next save keeps it.
TEST(SettingsPages, AValueSetByHandIsAChoiceOfItsOwn) {
    TempDir dir;
    ResponderChain chain = pageChain();
    // The page of x.rc or x.yml as its filter fills it from the file's text.
    const auto filled = [&](const std::string& file, const std::string& text) {
        // Each call overwrites both files, and the one chain must pick up the new content.
        TempDir::write(file, text);
        TempDir::write(file + ".html", fieldsPage);
        return serve(chain, "GET", file).answer.body();
    };
    // Both file formats hold the same two values and must give the same options.
    for (const auto& [file, text] :
         {std::pair<std::string, std::string>{"x.rc", "rank=0.6\nsep=<b>\n"},
          {"x.yml", "---\nrank: 0.6\nsep: <b>\n"}}) {
        const std::string page = filled(file, text);
        // The added option stands after the page's own, just before the select closes.
        EXPECT_NE(page.find("Lunatic</option>  <option value=\"0.6\" selected>0.6 (set by hand)"
                            "</option>\n        </select>"),
                  std::string::npos)
            << page;
        // The value goes into the attribute and into the visible text, and must be escaped in
        // both, or "<b>" would become markup.
        EXPECT_NE(page.find("<option value=\"&lt;b&gt;\" selected>&lt;b&gt; (set by hand)"),
                  std::string::npos)
            << page;
    }
    // This file has no sep key and its rank is one of the options, so neither select gets an extra
    // choice.
    const std::string chosen = filled("x.rc", "rank=1.0\n");
    EXPECT_EQ(chosen.find("set by hand"), std::string::npos) << "an empty sep is no value";
    EXPECT_NE(chosen.find("\"1.0\" selected>Lunatic"), std::string::npos);
}

}  // namespace
