/*
 * Checks how expandTemplate fills the "${...}" expressions of a page in place. It takes a finished
 * response and a function that looks up a key, and rewrites the body together with its
 * Content-Length. On any bad expression it returns false, logs a warning and replaces the whole
 * response with the internal error page. An optional third argument tells the page whether it can
 * be saved, which the "saves" operator asks about.
 */
#include "server/page_template.h"

#include <gtest/gtest.h>

#include <map>

#include "server/typical_responses.h"

namespace {

// The value of name holds all five characters that are escaped on insertion. The value "01" shows
// that "if" compares text and not numbers, since it does not equal "1".
const std::map<std::string, std::string> values = {
    {"a", "1"}, {"name", "say \"hi\" <b>&'"}, {"zero", "01"}};

// A missing key and an empty value look the same to the template, which is why
// "${if;absent;;empty}" gives "empty".
std::string lookup(const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
}

HttpResponse page(const std::string& body) {
    HttpResponse response("HTTP/1.0 200 OK");
    response.headers["Content-Type"] = "text/html";
    response.setBody(body);
    // The length is fixed here for the unexpanded body, so expandTemplate has to correct it.
    response.finish();
    return response;
}

TEST(PageTemplate, ExpandsExpressions) {
    // In the last case "${if;a;1;$}" gives "$", and the "{get;a}" after it completes what looks
    // like an expression. It must stay as text, or a value from a file could add expressions to
    // the page.
    const std::pair<std::string, std::string> cases[] = {
        {"<p>${get;a}</p>", "<p>1</p>"},
        {"${if;a;1;on}|${if;zero;1;on}|${if;absent;1;on}|${if;absent;;empty}", "on|||empty"},
        {"${get;absent}", ""},
        {"cost $5 and $ {x} and }", "cost $5 and $ {x} and }"},
        {"${get;a}${get;a}", "11"},
        // Inserted values are escaped; the comparison of "if" uses the raw value.
        {"<input value=\"${get;name}\">",
         "<input value=\"say &quot;hi&quot; &lt;b&gt;&amp;&#39;\">"},
        {"${if;name;say \"hi\" <b>&';match}", "match"},
        // Expanded text is not expanded again.
        {"${if;a;1;$}{get;a}", "${get;a}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        HttpResponse response = page(c.first);
        EXPECT_TRUE(expandTemplate(response, lookup));
        EXPECT_EQ(response.body(), c.second);
        // A body that expands to nothing loses the header that page had set, as an empty response
        // carries none.
        if (c.second.empty()) {
            EXPECT_EQ(response.headers.count("Content-Length"), 0u);
        } else {
            EXPECT_EQ(response.headers["Content-Length"], std::to_string(c.second.size()));
        }
    }
}

TEST(PageTemplate, ErrorsGiveTheInternalErrorPage) {
    // The cases are too many or too few arguments, an unknown or empty operator, a missing closing
    // brace, and a "saves" whose second part is neither yes nor no.
    const char* const cases[] = {
        "${get;a;b}", "${get}",       "${if;a;1}",    "${if;a;1;2;3}", "${foo;a}",
        "${}",        "text ${get;a", "${saves;yes}", "${saves;1;x}",  "${saves;no;x;y}"};
    for (const char* body : cases) {
        SCOPED_TRACE(body);
        HttpResponse response = page(body);
        // Only one capture can be open at a time, so each round ends its own before the next
        // begins.
        testing::internal::CaptureStdout();
        EXPECT_FALSE(expandTemplate(response, lookup));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(response.toString(), TypicalResponses::instance().internalServerError.toString());
        // A result of 0 from rfind with start 0 means that the log begins with the tag.
        EXPECT_EQ(log.rfind("[WARN] ", 0), 0u) << log;
    }
    HttpResponse response = page("${foo;a}");
    testing::internal::CaptureStdout();
    expandTemplate(response, lookup);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[WARN] foo: invalid operator\r\n");
    response = page("x ${get;a");
    testing::internal::CaptureStdout();
    expandTemplate(response, lookup);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[WARN] ${ is not closed\r\n");
}

// A page says whether its file takes a save, so that one the server only shows has no Save.
TEST(PageTemplate, SavesTellsWhetherThePageStores) {
    for (const bool saves : {true, false}) {
        // Both forms stand in one page, so each round shows one text inserted and the other left
        // out.
        HttpResponse response = page("<fieldset ${saves;no;disabled}>${saves;yes;<button>}");
        EXPECT_TRUE(expandTemplate(response, lookup, saves));
        EXPECT_EQ(response.body(), saves ? "<fieldset ><button>" : "<fieldset disabled>");
    }
}

TEST(PageTemplate, BodyWithoutExpressionsIsUnchanged) {
    HttpResponse response = page("plain <b>page</b>");
    // The serialised response is compared and not just the body, so the headers must stay as they
    // were too.
    const std::string before = response.toString();
    EXPECT_TRUE(expandTemplate(response, lookup));
    EXPECT_EQ(response.toString(), before);
}

}  // namespace
