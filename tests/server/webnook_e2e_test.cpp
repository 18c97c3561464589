// The real server, started on a free loopback port in a temporary directory, spoken to
// through raw sockets.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <deque>
#include <map>
#include <thread>
#include <vector>

#include "webnook_process.h"

using namespace std::string_literals;

namespace {

// The switches are ints because config() prints them with std::to_string, giving the 1 or 0 of the
// YAML text. The defaults turn each responder and the host check on and start no browser, so a
// test sets only what it wants different.
struct Options {
    int denyExternal = 1;
    int yaml = 1;
    int rc = 1;
    int cgi = 1;
    // Kept as text and put into the configuration unchanged. The default of ten minutes leaves a
    // test free of the shutdown unless it asks for one with "0" or "1".
    std::string uptime = "600";
    // Holds the entries below WindowsBrowserChain. config() writes the line break and tab before
    // the first entry, so a replacement must start without them but put "\r\n\t" between its own
    // entries.
    std::string browser = "Enable: 0\r\n\tBrowser: none\r\n\tFile: index.html";
};

// Builds a whole configuration in which the word PORT still stands where the number belongs; it
// has to be replaced before a server can read it, as StartUpErrorsEndWithStatusOne does by hand.
std::string config(const Options& o = Options()) {
    // The separator line is written only with the resource responder on. Its conditional needs the
    // parentheses around it: without them the + operators would bind first and the rest of the
    // text would become part of one branch.
    return "--- # mockYAML:0.1\r\nPort: PORT\r\nUptime: " + o.uptime +
           "\r\nDenyExternal: " + std::to_string(o.denyExternal) +
           "\r\nEnableYamlResponser: " + std::to_string(o.yaml) +
           "\r\nEnableRcResponser: " + std::to_string(o.rc) +
           (o.rc ? "\r\nRcSeparator: \"=\"" : "") +
           "\r\nEnableCgiResponser: " + std::to_string(o.cgi) +
           "\r\nCgiSuffix: \r\n\t- cgi\r\nDirectoryIndex: \r\n\t- index.html"
           "\r\nContentType: \r\n\thtml: text/html\r\n\tpng: image/png\r\n\tyml: text/plain"
           "\r\nWindowsBrowserChain: \r\n\t" +
           o.browser + "\r\n";
}

const std::string htmlType = "Content-Type: text/html\r\n";

// Without a line break find gives npos and substr then returns the whole text, so an empty or
// broken answer shows up as it is in a failed comparison.
std::string statusOf(const std::string& response) {
    return response.substr(0, response.find("\r\n"));
}

// Cuts at the first blank line, so a body may hold blank lines of its own. An answer without a
// blank line gives an empty string, just as an empty body does; tests that care compare the status
// or the whole answer too.
std::string bodyOf(const std::string& response) {
    const std::size_t end = response.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : response.substr(end + 4);
}

// Builds the complete answer, headers included, so that comparing with it also checks the order of
// the headers and that nothing is added. For "404" and "Not Found" the body comes to 121 bytes,
// which is the Content-Length it expects.
std::string canned(const std::string& code, const std::string& reason) {
    const std::string body =
        "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML 2.0//EN\"><HTML><HEAD><TITLE>" + code + " " +
        reason + "</TITLE></HEAD><BODY><H1>" + reason + "</H1>";
    return "HTTP/1.0 " + code + " " + reason +
           "\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nContent-Type: text/html\r\n\r\n" + body;
}

// The directory is a member while each server is a local of a test, so a server object is
// destroyed before the directory is. TempDir's functions are static and take relative names, as do
// the plain mkfifo and symlink calls, so the working directory is the temporary one during a test.
class WebnookTest : public testing::Test {
  protected:
    TempDir dir;
};

TEST_F(WebnookTest, FilesListingsAndCannedPages) {
    TempDir::write("a.txt", "hello");
    // The s suffix keeps all 11 bytes. As a plain literal the text would end at the first zero
    // byte, after only 4, and the test would no longer show that binary files pass unchanged.
    TempDir::write("pic.png", "\x89PNG\0\0\0data"s);
    // A body of 1048576 bytes, compared whole below, shows up a send that stops early or repeats a
    // part, which the five bytes of a.txt could not.
    const std::string big(std::size_t{1024} * 1024, 'z');
    TempDir::write("big.bin", big);
    TempDir::makeDir("sub");
    TempDir::makeDir("empty");
    TempDir::write("sub/b.html", "<b>");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    const std::string port = std::to_string(server.port());

    // The query is no part of the file name: a.txt is found, and its type is taken from the name
    // before the question mark.
    EXPECT_EQ(server.get("/a.txt?x=1"),
              "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Length: 5\r\n"
              "Content-Type: text/plain\r\n\r\nhello");
    EXPECT_EQ(bodyOf(server.get("/pic.png")), "\x89PNG\0\0\0data"s);
    EXPECT_NE(server.get("/pic.png").find("Content-Type: image/png\r\n"), std::string::npos);
    EXPECT_EQ(bodyOf(server.get("/big.bin")), big);
    EXPECT_NE(server.get("/sub/b.html").find(htmlType), std::string::npos);

    const std::string listing = server.get("/sub/");
    // The listing is compared whole, so it also shows that there is no entry for the parent or for
    // the folder itself.
    EXPECT_EQ(bodyOf(listing),
              "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2 Final//EN\"><HTML><HEAD><TITLE>"
              "Index of /sub/</TITLE></HEAD><BODY><H1>Index of /sub/</H1><PRE>"
              "<A HREF=\"b.html\">b.html</A>\n</PRE></BODY></HTML>");
    EXPECT_NE(listing.find(htmlType), std::string::npos);
    // The root is listed under the path /./ rather than /, and the expected title follows that.
    EXPECT_NE(bodyOf(server.get("/")).find("<TITLE>Index of /./</TITLE>"), std::string::npos);

    // A folder named without its final slash is not found; there is no redirect to /sub/. A folder
    // with nothing in it gets the same page as a missing name.
    EXPECT_EQ(server.get("/sub"), canned("404", "Not Found"));
    EXPECT_EQ(server.get("/empty/"), canned("404", "Not Found"));
    EXPECT_EQ(server.get("/missing"), canned("404", "Not Found"));
    // Two ways of having no usable target: a star in place of a path, and a request line with
    // nothing after the method.
    EXPECT_EQ(server.exchange("GET * HTTP/1.0\r\n\r\n"), canned("400", "Bad Request"));
    EXPECT_EQ(server.exchange("GET\r\n\r\n"), canned("400", "Bad Request"));
    // A path that leads out of the served folder is refused with 403, not 404, so the answer does
    // not depend on whether the file is there. In the second one the doubled slash would leave an
    // absolute path once the first is removed.
    EXPECT_EQ(server.get("/../x"), canned("403", "Forbidden"));
    EXPECT_EQ(server.get("//etc/passwd"), canned("403", "Forbidden"));

    // An absolute target must name this server, unless it names a directory.
    EXPECT_EQ(bodyOf(server.get("http://localhost:" + port + "/a.txt")), "hello");
    // A target that names the server without a port is accepted; one that names a different port,
    // as below, is not.
    EXPECT_EQ(bodyOf(server.get("http://127.0.0.1/a.txt")), "hello");
    EXPECT_EQ(server.get("http://localhost:1/a.txt"), canned("500", "Internal Server Error"));
    EXPECT_EQ(server.get("http://other:" + port + "/a.txt"),
              canned("500", "Internal Server Error"));
    // Host and port are both wrong here, yet the listing is served, because the target ends in a
    // folder.
    EXPECT_EQ(statusOf(server.get("http://other:1/sub/")), "HTTP/1.0 200 OK");

    // The log is read only after many later requests. The last lines of a request are written
    // after its answer has gone out, so a look straight after the first answer could come too soon
    // for them.
    const std::string log = server.log();
    EXPECT_NE(log.find("[INFO] config file loaded\r\n"), std::string::npos);
    EXPECT_NE(log.find("[INFO] connection established with 127.0.0.1:"), std::string::npos);
    EXPECT_NE(
        log.find("[INFO] Request: GET /a.txt?x=1 HTTP/1.0\r\n[INFO] Response: HTTP/1.0 200 OK\r\n"
                 "[INFO] connection closed\r\n"),
        std::string::npos);
}

// Shows that a failure inside one request becomes the 500 page and a warning, and that the next
// request is then served as usual. Both a bad target and a bad data file are tried, since they
// fail at different steps.
TEST_F(WebnookTest, ErrorsOfOneRequestDoNotEndTheServer) {
    TempDir::write("a.txt", "hello");
    TempDir::write("broken.yml", "not yaml");
    TempDir::write("broken.yml.html", "${get;a}");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    const std::string error = canned("500", "Internal Server Error");
    // The port in this target is not a number, so its conversion fails; the log line checked at
    // the end quotes the text that could not be converted.
    EXPECT_EQ(server.get("http://localhost:x/a.txt"), error);
    EXPECT_EQ(server.get("/broken.yml"), error);
    EXPECT_EQ(bodyOf(server.get("/a.txt")), "hello");
    // Asked after the good answer, so a server that answered and then ended would be noticed too.
    EXPECT_TRUE(server.running());
    const std::string log = server.log();
    EXPECT_NE(
        log.find("[WARN] cannot answer GET http://localhost:x/a.txt HTTP/1.0: Error: conversion x"),
        std::string::npos);
}

// A page is its template and its data file: without either it is not found.
TEST_F(WebnookTest, PagesWithoutTheirFilesAreNotFound) {
    TempDir::write("orphan.rc.html", "${get;a}");
    TempDir::write("orphan.yml.html", "${get;a}");
    TempDir::write("bare.rc", "a=1\r\n");
    TempDir::write("bare.yml", "--- # mockYAML:0.1\r\na: 1\r\n");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    // The nope names have neither file, the orphan ones a template without data, the bare ones
    // data without a template. Pages are asked for both by the template's name and by the data
    // file's name, as both lead to the same page.
    for (const char* target :
         {"/nope.rc.html", "/nope.yml.html", "/orphan.rc.html", "/orphan.yml.html", "/bare.rc.html",
          "/bare.yml.html", "/nope.rc", "/nope.yml", "/bare.rc", "/bare.yml"}) {
        EXPECT_EQ(server.get(target), canned("404", "Not Found")) << target;
    }
    // The status alone would not show a failure that was caught and logged on the way to the 404
    // page, so the log is searched as well.
    EXPECT_EQ(server.log().find("Internal Server Error"), std::string::npos);
}

TEST_F(WebnookTest, ResourcePages) {
    TempDir::write("game.rc", "# comment kept\r\na=1\r\nname=x\r\nb=old\r\n");
    // The two conditions tell a comparison of text from one of numbers: with a=1 only [on]
    // appears, and after a=01 is saved only [no], although both are the number one.
    TempDir::write(
        "game.rc.html",
        "<input name=\"set;name\" value=\"${get;name}\">${if;a;1;[on]}${if;a;01;[no]}|${get;b}|");
    // Each broken template is paired with the warning it must cause: one argument too many for
    // get, one too few for if, an unknown operator, and an expression that the text ends before
    // closing.
    const std::pair<const char*, const char*> broken[] = {
        {"${get;a;b}", "[WARN] invalid ${get; operation\r\n"},
        {"${if;a;1}", "[WARN] invalid ${if; operation\r\n"},
        {"${foo;a}", "[WARN] foo: invalid operator\r\n"},
        {"text ${get;a", "[WARN] ${ is not closed\r\n"},
    };
    // The count has to match the number of entries in broken; the same index later picks the page
    // to ask for and the warning to wait for.
    for (std::size_t i = 0; i < 4; ++i) {
        TempDir::write("bad" + std::to_string(i) + ".rc", "a=1\r\n");
        TempDir::write("bad" + std::to_string(i) + ".rc.html", broken[i].first);
    }
    TempDir::write("notemplate.rc", "a=1\r\n");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();

    const std::string page = server.get("/game.rc");
    EXPECT_EQ(statusOf(page), "HTTP/1.0 200 OK");
    EXPECT_NE(page.find(htmlType), std::string::npos);
    EXPECT_EQ(bodyOf(page), "<input name=\"set;name\" value=\"x\">[on]|old|");
    // The template's name leads to the filled-in page, not to the template's own text with its ${
    // marks.
    EXPECT_EQ(bodyOf(server.get("/game.rc.html")), bodyOf(page));
    // Showing a page must not rewrite its data, so the file is still byte for byte the one written
    // above.
    EXPECT_EQ(TempDir::read("game.rc"), "# comment kept\r\na=1\r\nname=x\r\nb=old\r\n");

    // Values survive a quote, markup and a "+" unchanged, and are shown escaped.
    const std::string saved = server.post(
        "/game.rc", "set;a=01&set;name=say+%22hi%22+%3Cb%3E+1%2B1&set;new=v&submit=Save\r\n");
    // In the posted form a + stands for a space and %2B for a real plus, so the value becomes say
    // "hi" <b> 1+1. The page shows it with the quotes and brackets as entities, since it sits
    // inside an attribute, while the file gets it unescaped.
    EXPECT_EQ(bodyOf(saved),
              "<input name=\"set;name\" value=\"say &quot;hi&quot; &lt;b&gt; 1+1\">[no]|old|");
    // Known keys change on their own lines, the comment and b stay, and the unknown key new goes
    // to the end. The submit field does not start with "set;", so it is not stored, and neither is
    // the line break that ended the posted body.
    EXPECT_EQ(TempDir::read("game.rc"),
              "# comment kept\r\na=01\r\nname=say \"hi\" <b> 1+1\r\nb=old\r\nnew=v\r\n");

    // A value with a line break would break the file: refused, nothing saved.
    EXPECT_EQ(statusOf(server.post("/game.rc", "set;a=1%0Ab=2")), "HTTP/1.0 400 Bad Request");
    EXPECT_EQ(TempDir::read("game.rc"),
              "# comment kept\r\na=01\r\nname=say \"hi\" <b> 1+1\r\nb=old\r\nnew=v\r\n");

    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(server.get("/bad" + std::to_string(i) + ".rc"),
                  canned("500", "Internal Server Error"));
        // The page is sent before all of the log is sure to be readable, so the warning is waited
        // for rather than looked up once.
        EXPECT_TRUE(server.waitForLog(broken[i].second)) << broken[i].first;
    }
    // An escape cut short by the end of the text stores nothing.
    EXPECT_EQ(statusOf(server.post("/game.rc", "set;b=%4")), "HTTP/1.0 400 Bad Request");
    // The key b was set in the refused form, so its old line is what shows that nothing was
    // written.
    EXPECT_NE(TempDir::read("game.rc").find("\r\nb=old\r\n"), std::string::npos);
    EXPECT_EQ(server.get("/notemplate.rc"), canned("404", "Not Found"));
    EXPECT_EQ(server.get("/missing.rc"), canned("404", "Not Found"));
}

// What the system reports of the files in one folder: how often each was opened, and how
// often a file took its name by a rename (as every save does).
class FolderWatch {
  public:
    // The watch covers the entries of this one folder and not those of its subfolders. The
    // descriptor is non-blocking so that take() can read until nothing is left and then return
    // instead of waiting for the next event.
    explicit FolderWatch(const std::string& folder) : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        inotify_add_watch(fd, folder.c_str(), IN_OPEN | IN_MOVED_TO);
    }
    ~FolderWatch() { close(fd); }
    // Copying is ruled out because the destructor closes the descriptor: a second owner would
    // close it again, or close another file that had been given the same number.
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // Files without events have no entry. Reading a count with [] then creates one at zero, so the
    // tests can compare with 0 without searching first.
    struct Counts {
        std::map<std::string, int> opened;
        std::map<std::string, int> renamedTo;
    };
    // What happened since the last call.
    Counts take() const {
        Counts counts;
        // One event with the longest possible name must fit, or the read fails and no event is
        // ever delivered. The alignment is needed because the bytes are read through an
        // inotify_event pointer below.
        alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
        // One read may bring several events, and several reads may be needed. The loop ends when
        // the queue is empty, as the non-blocking read then returns -1.
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event on the folder itself carries no name and is counted under the empty
                // one, apart from the files.
                const std::string name = event->len > 0 ? event->name : "";
                // The watch asks for two kinds of event only, so what is not an opening is counted
                // as a rename onto the name.
                ++((event->mask & IN_OPEN) != 0 ? counts.opened : counts.renamedTo)[name];
                // The name that follows the fixed part varies in length and includes padding, so
                // the step to the next event has to add len and not the length of the text.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return counts;
    }

  private:
    int fd;
};

// A page's request reads its data file once and its template once, and a post stores once.
TEST_F(WebnookTest, APageRequestReadsEachOfItsFilesOnce) {
    TempDir::write("x.rc", "a=1\r\n");
    // The key is used twice in the template, so a responder that read the data file for each use
    // would be counted as opening it twice. The template for c.yml does the same.
    TempDir::write("x.rc.html", "<input name=\"set;a\" value=\"${get;a}\">${get;a}");
    TempDir::write("c.yml", "--- # mockYAML:0.1\r\nPort: 80\r\n");
    TempDir::write("c.yml.html", "${get;Port}|${get;Port}");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    // The cases run in order on the same two files, so each page shows what the earlier ones
    // stored: a is 2, then 3. The fifth posts a=3 when it is already 3, so it expects no store at
    // all.
    const struct {
        std::string method;
        std::string target;
        std::string body;
        std::string dataFile;
        int stores;
        std::string page;
    } cases[] = {
        {"POST", "/x.rc", "set;a=2&save=1", "x.rc", 1, "<input name=\"set;a\" value=\"2\">2"},
        {"GET", "/x.rc?set;a=3", "", "x.rc", 1, "<input name=\"set;a\" value=\"3\">3"},
        {"GET", "/x.rc", "", "x.rc", 0, "<input name=\"set;a\" value=\"3\">3"},
        {"GET", "/x.rc.html", "", "x.rc", 0, "<input name=\"set;a\" value=\"3\">3"},
        {"POST", "/x.rc", "set;a=3", "x.rc", 0, "<input name=\"set;a\" value=\"3\">3"},
        {"POST", "/c.yml", "set;Port=81", "c.yml", 1, "81|81"},
        {"GET", "/c.yml.html", "", "c.yml", 0, "81|81"},
    };
    // Started only now, so that neither writing the files above nor whatever the server opened
    // while starting is counted. For the same reason the loop below does not read the files
    // itself.
    FolderWatch watch(".");
    for (const auto& c : cases) {
        const std::string answer =
            c.method == "POST" ? server.post(c.target, c.body) : server.get(c.target);
        EXPECT_EQ(bodyOf(answer), c.page) << c.target;
        // Each call empties the queue, so the counts belong to this case alone. The answer has
        // been read to its end by now, which is after the files were opened and the save was done.
        FolderWatch::Counts counts = watch.take();
        EXPECT_EQ(counts.opened[c.dataFile], 1) << c.method << " " << c.target;
        EXPECT_EQ(counts.opened[c.dataFile + ".html"], 1) << c.method << " " << c.target;
        // A save writes a temporary file under a name of its own and renames it to the data file.
        // That is why a store adds to the renames of x.rc but not to its openings.
        EXPECT_EQ(counts.renamedTo[c.dataFile], c.stores) << c.method << " " << c.target;
    }
}

// A page's files are read only when they are regular files, within their size limit: a named
// pipe or a device in their place, or a file too large, is refused with the 500 page and the
// reason logged, and blocks nothing.
TEST_F(WebnookTest, APageReadsOnlyRegularFilesWithinItsLimit) {
    TempDir::write("a.txt", "hello");
    TempDir::write("page.html", "${get;a}");
    // Opening a pipe for reading in the usual way waits until somebody opens it for writing, which
    // nobody does here. A server that did so would hang and take the remaining requests with it.
    ASSERT_EQ(mkfifo("pipe.rc", 0644), 0);
    // The templates are mostly links to one good page, so whatever is refused is refused for the
    // data file. It also shows that a link to a regular file is accepted as a template.
    ASSERT_EQ(symlink("page.html", "pipe.rc.html"), 0);
    // This device delivers zero bytes without end, so a reader that waited for the end of the file
    // would not return.
    ASSERT_EQ(symlink("/dev/zero", "zero.rc"), 0);
    ASSERT_EQ(symlink("page.html", "zero.rc.html"), 0);
    TempDir::write("fifo.rc", "a=1\n");
    // Here the data file is fine and the template is the pipe, so both reads have to make the
    // check.
    ASSERT_EQ(mkfifo("fifo.rc.html", 0644), 0);
    ASSERT_EQ(mkfifo("pipe.yml", 0644), 0);
    ASSERT_EQ(symlink("page.html", "pipe.yml.html"), 0);
    const std::size_t limit = std::size_t{1} << 20;
    // Four bytes of data and limit - 3 of filler make limit + 1, one byte too many. The filler is
    // a comment line, so nothing but the size is wrong with the file.
    TempDir::write("big.rc", "a=1\n" + std::string(limit - 3, '#'));
    ASSERT_EQ(symlink("page.html", "big.rc.html"), 0);
    TempDir::write("bigpage.rc", "a=1\n");
    // The expression is 8 bytes long and the filler limit - 7, again one byte over the limit, this
    // time in the template.
    TempDir::write("bigpage.rc.html", "${get;a}" + std::string(limit - 7, ' '));
    // Just within the limit.
    TempDir::write("full.rc", "a=1\n" + std::string(limit - 4, '#'));
    ASSERT_EQ(symlink("page.html", "full.rc.html"), 0);
    TempDir::makeDir("dir.rc");
    ASSERT_EQ(symlink("page.html", "dir.rc.html"), 0);
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();

    const std::string error = canned("500", "Internal Server Error");
    // The reason must name the file at fault and not the target asked for: /pipe.rc.html is
    // refused because of pipe.rc, and /fifo.rc because of fifo.rc.html. The third target also
    // tries to store, which has to read the file first.
    const std::pair<const char*, const char*> refused[] = {
        {"/pipe.rc", "cannot read 'pipe.rc': not a regular file"},
        {"/pipe.rc.html", "cannot read 'pipe.rc': not a regular file"},
        {"/zero.rc?set;a=1", "cannot read 'zero.rc': not a regular file"},
        {"/fifo.rc", "cannot read 'fifo.rc.html': not a regular file"},
        {"/pipe.yml", "cannot read 'pipe.yml': not a regular file"},
        {"/big.rc", "cannot read 'big.rc': larger than 1048576 bytes"},
        {"/bigpage.rc", "cannot read 'bigpage.rc.html': larger than 1048576 bytes"},
    };
    for (const auto& [target, reason] : refused) {
        EXPECT_EQ(server.get(target), error) << target;
        EXPECT_TRUE(server.waitForLog(std::string("[WARN] cannot answer GET ") + target +
                                      " HTTP/1.0: " + reason + "\r\n"))
            << target;
    }
    EXPECT_EQ(bodyOf(server.get("/full.rc")), "1");
    // A folder under a data file's name counts as no page at all, so it gets 404 and not the 500
    // of the pipes and devices.
    EXPECT_EQ(server.get("/dir.rc"), canned("404", "Not Found"));
    EXPECT_EQ(bodyOf(server.get("/a.txt")), "hello");
    EXPECT_TRUE(server.running());
}

// YAML values are addressed by a path with colons, such as Chain:Enable, and only keys already in
// the document can be set. That differs from the resource files, where an unknown key is appended.
TEST_F(WebnookTest, YamlPages) {
    TempDir::write(
        "conf.yml",
        "--- # mockYAML:0.1\r\nPort: 8080\r\nList: \r\n\t- x\r\nChain: \r\n\tEnable: 1\r\n");
    TempDir::write("conf.yml.html",
                   "${get;Port}|${get;Chain:Enable}|${get;List}|${if;Chain:Enable;1;on}");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    // List is a sequence and has no single value, so it leaves nothing between its bars; the page
    // is still answered with 200 and only the log tells of it.
    EXPECT_EQ(bodyOf(server.get("/conf.yml")), "8080|1||on");
    EXPECT_TRUE(server.waitForLog("[WARN] conf.yml: List not found\r\n"));

    const std::string saved =
        server.post("/conf.yml", "set;Port=9000&set;Chain:Enable=0&set;Absent=1");
    // With Enable now 0 the condition on 1 gives nothing, so both the third and the fourth part
    // are empty.
    EXPECT_EQ(bodyOf(saved), "9000|0||");
    EXPECT_TRUE(server.waitForLog("[WARN] conf.yml: Absent not found\r\n"));
    const std::string file = TempDir::read("conf.yml");
    EXPECT_NE(file.find("Port: 9000"), std::string::npos) << file;
    EXPECT_NE(file.find("\tEnable: 0"), std::string::npos) << file;
    // The unknown key is skipped with a warning while the two others in the same form are saved.
    EXPECT_EQ(file.find("Absent"), std::string::npos) << file;
}

// The shipped configuration and settings pages, in a copy of a player's game directory.
TEST_F(WebnookTest, ShippedSettingsPages) {
    // The path of the source tree comes in as a macro from the build, so the test reads the very
    // files that are shipped and fails when one of them changes in a way that breaks its page.
    const std::string source = VANTLE_SOURCE_DIR;
    TempDir::makeDir("save");
    for (const char* name :
         {"vantle.rc", "key.conf", "vantle.rc.html", "key.conf.html", "index.html"}) {
        TempDir::write("save/"s + name, TempDir::read(source + "/save/" + name));
    }
    std::string config = TempDir::read(source + "/data/webnook.yml");
    // The count 10 is the length of "Port: 8750". If the shipped port changes, find gives npos and
    // replace throws, so the test stops here rather than running against a fixed port.
    config.replace(config.find("Port: 8750"), 10, "Port: PORT");
    WebnookProcess server(config);
    ASSERT_TRUE(server.running()) << server.log();

    const std::string keys = server.get("/save/key.conf");
    EXPECT_NE(keys.find(htmlType), std::string::npos) << keys << server.log();
    // The key files separate name and value by a space, and the value itself holds another one:
    // only the first belongs to the separator.
    EXPECT_NE(bodyOf(keys).find("name=\"set;BUTTON_1\" value=\"KEY_z JOY_0\""), std::string::npos);
    const std::string saved = server.post("/save/key.conf", "set;BUTTON_1=KEY_a+JOY_3&save=1");
    EXPECT_NE(bodyOf(saved).find("value=\"KEY_a JOY_3\""), std::string::npos);
    const std::string keyFile = TempDir::read("save/key.conf");
    // The line is matched with the breaks on both sides, so a leftover of the old value behind the
    // new one would be noticed. The line of BUTTON_2 must have stayed as shipped.
    EXPECT_NE(keyFile.find("\nBUTTON_1 KEY_a JOY_3\n"), std::string::npos) << keyFile;
    EXPECT_NE(keyFile.find("\nBUTTON_2 KEY_x JOY_1\n"), std::string::npos) << keyFile;

    const std::string game = server.post("/save/vantle.rc", "set;noSound=1&set;stage=3&save=1");
    // The page shows a stored value as the selected option, so this checks the condition
    // expressions in the shipped template and not just the file.
    EXPECT_NE(bodyOf(game).find("<option value=\"1\" selected>Off</option>"), std::string::npos);
    EXPECT_NE(bodyOf(game).find("<option value=\"3\" selected>Stage 3</option>"),
              std::string::npos);
    const std::string gameFile = TempDir::read("save/vantle.rc");
    EXPECT_NE(gameFile.find("\nnoSound 1\n"), std::string::npos) << gameFile;
    EXPECT_NE(gameFile.find("\nstage 3"), std::string::npos) << gameFile;
    // rfind with position 0 tests only the start of the text: the comment at the head of the
    // shipped file must survive the save.
    EXPECT_EQ(gameFile.rfind("# ", 0), 0u) << gameFile;
    // These words come from the folder's index.html; a generated listing holds just file names and
    // its "Index of" title.
    EXPECT_NE(server.get("/save/").find("vantle settings"), std::string::npos);
}

TEST_F(WebnookTest, CgiScripts) {
    // Prints what the script was given and then copies its input. ${CONTENT_LENGTH-none} gives
    // none only if the variable is unset, so an empty one would be seen. cat ends only at the end
    // of its input, so a request without a body must still give the script an input that ends.
    TempDir::write("env.cgi",
                   "#!/bin/sh\nprintf 'Content-Type: text/plain\\r\\n\\r\\n'\n"
                   "echo \"$REQUEST_METHOD|$QUERY_STRING|${CONTENT_LENGTH-none}\"\ncat\n",
                   0755);
    // The script ends its header lines with a line feed alone; the server has to accept that and
    // still send the usual line ends, with a Content-Length it counts itself.
    TempDir::write("lf.cgi", "#!/bin/sh\nprintf 'Content-Type: text/plain\\n\\nhi'\n", 0755);
    TempDir::write("nobody.cgi", "#!/bin/sh\nprintf 'X: 1\\r\\n\\r\\n'\n", 0755);
    // The script ends after one header without the blank line, which is a different failure from
    // malformed.cgi, where the head is complete but its line has no colon.
    TempDir::write("premature.cgi", "#!/bin/sh\necho 'Content-Type: text/plain'\n", 0755);
    TempDir::write("malformed.cgi", "#!/bin/sh\nprintf 'oops\\n\\nbody'\n", 0755);
    TempDir::write(
        "pieces.cgi",
        "#!/bin/sh\nprintf 'A: 1\\n'\nsleep 0.3\nprintf '\\none '\nsleep 0.3\necho two\n", 0755);
    // Without permission to execute, the file is served as the text it is, and the log says why.
    TempDir::write("cannot.cgi", "plain text", 0644);
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();

    EXPECT_EQ(bodyOf(server.get("/env.cgi?a=1")), "GET|a=1|none\n");
    // The body of three bytes arrives on the script's input, the query string is empty, and the
    // method and length are those of this request.
    EXPECT_EQ(bodyOf(server.post("/env.cgi", "a=1")), "POST||3\na=1");
    // Nothing of the post is left over for the next request.
    EXPECT_EQ(bodyOf(server.get("/env.cgi")), "GET||none\n");
    // Larger than a pipe holds, and the script writes back while it still reads. A server that
    // sent the whole body before reading any output would end up waiting for the script while the
    // script waits for it.
    const std::string big(300000, 'q');
    EXPECT_EQ(bodyOf(server.post("/env.cgi", big)), "POST||300000\n" + big);

    EXPECT_EQ(server.get("/lf.cgi"),
              "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Length: 2\r\n"
              "Content-Type: text/plain\r\n\r\nhi");
    // A script that prints no body gets no Content-Length from the server, unlike the 2 added for
    // lf.cgi.
    EXPECT_EQ(server.get("/nobody.cgi"), "HTTP/1.0 200 OK\r\nConnection: close\r\nX: 1\r\n\r\n");
    EXPECT_EQ(server.get("/premature.cgi"), canned("500", "Internal Server Error"));
    EXPECT_EQ(server.get("/malformed.cgi"), canned("500", "Internal Server Error"));
    EXPECT_EQ(bodyOf(server.get("/pieces.cgi")), "one two\n");
    EXPECT_EQ(server.get("/cannot.cgi"),
              "HTTP/1.0 200 OK\r\nConnection: close\r\nContent-Length: 10\r\n"
              "Content-Type: text/plain\r\n\r\nplain text");
    EXPECT_EQ(server.get("/missing.cgi"), canned("404", "Not Found"));
    // Decoded, the name reads as shell commands. It must be taken as one file name, which does not
    // exist; the file "hacked" would appear if a shell had been given it.
    EXPECT_EQ(server.get("/a;touch%20hacked;.cgi"), canned("404", "Not Found"));
    EXPECT_NE(access("hacked", F_OK), 0);

    const std::string log = server.log();
    EXPECT_NE(log.find("[WARN] premature end of script headers: premature.cgi\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("[WARN] malformed header from script. Bad header=oops: malformed.cgi\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("[WARN] ./cannot.cgi: cannot exec\r\n"), std::string::npos);
}

// With a responder switched off its files are plain ones: the data, the template and the script
// are each sent as they are stored, and nothing is filled in or run.
TEST_F(WebnookTest, ChainFollowsTheConfiguration) {
    TempDir::write("x.rc", "a=1\r\n");
    TempDir::write("x.rc.html", "${get;a}");
    TempDir::write("s.cgi", "#!/bin/sh\nprintf 'A: 1\\n\\nran'\n", 0755);
    Options off;
    off.denyExternal = 0;
    // This also leaves out the RcSeparator line, so the server must start without that key while
    // the responder is off.
    off.rc = 0;
    off.cgi = 0;
    off.yaml = 0;
    WebnookProcess server(config(off));
    ASSERT_TRUE(server.running()) << server.log();
    EXPECT_EQ(bodyOf(server.get("/x.rc")), "a=1\r\n");
    EXPECT_EQ(bodyOf(server.get("/x.rc.html")), "${get;a}");
    EXPECT_EQ(bodyOf(server.get("/s.cgi")), "#!/bin/sh\nprintf 'A: 1\\n\\nran'\n");
    // Without the host check, any Host is served.
    EXPECT_EQ(statusOf(server.get("/x.rc", "Host: evil.example\r\n")), "HTTP/1.0 200 OK");
}

// The host check comes before the lookup of the file and before a store, and it accepts the
// server's own names with the port or without one.
TEST_F(WebnookTest, DenyExternalChecksHostAndOrigin) {
    TempDir::write("x.rc", "a=1\r\n");
    TempDir::write("x.rc.html", "${get;a}");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    const std::string port = std::to_string(server.port());
    const std::string forbidden = canned("403", "Forbidden");
    EXPECT_EQ(bodyOf(server.get("/x.rc", "Host: localhost:" + port + "\r\n")), "1");
    EXPECT_EQ(bodyOf(server.get("/x.rc", "Host: 127.0.0.1\r\n")), "1");
    EXPECT_EQ(server.get("/x.rc", "Host: evil.example:" + port + "\r\n"), forbidden);
    // The file does not exist, yet the answer is 403 and not 404, so a foreign host cannot learn
    // which names there are.
    EXPECT_EQ(server.get("/missing", "Host: evil.example\r\n"), forbidden);
    // The request has no Host header, so the foreign Origin alone is enough to refuse it.
    EXPECT_EQ(server.post("/x.rc", "set;a=2", "Origin: http://evil.example\r\n"), forbidden);
    EXPECT_EQ(TempDir::read("x.rc"), "a=1\r\n");
    EXPECT_EQ(bodyOf(server.post(
                  "/x.rc", "set;a=3",
                  "Host: localhost:" + port + "\r\nOrigin: http://localhost:" + port + "\r\n")),
              "3");
    // The store with the server's own Host and Origin went through, so the refusals above came
    // from the headers and not from the form.
    EXPECT_EQ(TempDir::read("x.rc"), "a=3\r\n");
}

// A target is decoded once, the checks look at the decoded name, and that same name is opened.
// Each case below would come out differently if one of these steps used another form of the name.
TEST_F(WebnookTest, PathsAreDecodedOnceAndCheckedAsOpened) {
    TempDir::write("webnook.rc", "secret=1\n");
    TempDir::makeDir("cgi");
    TempDir::write("cgi/x.cgi", "#!/bin/sh\necho source\n", 0755);
    TempDir::makeDir("names");
    TempDir::write("names/a b.txt", "spaced");
    TempDir::write("names/\xC3\xA9t\xC3\xA9.txt", "accented");
    // Angle brackets and a backslash are allowed in file names here, so this one tries both kinds
    // of escaping that a listing needs: one for the link and one for the visible text.
    TempDir::write("names/<script>alert(1)<\\script>", "x");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    const std::string bad = canned("400", "Bad Request");
    // These targets do not begin with a slash, so they are bad requests before any question of
    // where they lead. The second one names a file that does exist.
    EXPECT_EQ(server.get("../../../../etc/passwd"), bad);
    EXPECT_EQ(server.get("cgi/x.cgi"), bad);
    // %00 decodes to a zero byte, at which a C string ends: the name would be checked as one
    // ending in .rc but opened as webnook.yml.
    EXPECT_EQ(server.get("/webnook.yml%00.rc"), bad);
    EXPECT_EQ(server.get("/webnook.rc%00.txt"), bad);
    EXPECT_EQ(server.get("/names/a%zzb.txt"), bad);
    // The same rules as for the plain forms: %2e%2e is "..", and %2F after the slash gives the
    // doubled slash of //etc/passwd.
    EXPECT_EQ(server.get("/%2e%2e/%2e%2e/etc/passwd"), canned("403", "Forbidden"));
    EXPECT_EQ(server.get("/%2Fetc/passwd"), canned("403", "Forbidden"));
    // The slash and 4097 letters make a target of 4098 characters, refused for its length before
    // any file is looked for.
    EXPECT_EQ(server.get("/" + std::string(4097, 'a')), canned("414", "URI Too Long"));

    // Names as browsers send them, from the listing's own links.
    const std::string listing = bodyOf(server.get("/names/"));
    // The link holds %20 for the space while the visible text keeps it. Following that link must
    // lead back to the file, which the requests below check.
    EXPECT_NE(listing.find("<A HREF=\"a%20b.txt\">a b.txt</A>"), std::string::npos) << listing;
    EXPECT_NE(listing.find("<A HREF=\"%C3%A9t%C3%A9.txt\">\xC3\xA9t\xC3\xA9.txt</A>"),
              std::string::npos);
    EXPECT_NE(listing.find("<A HREF=\"%3Cscript%3Ealert(1)%3C%5Cscript%3E\">"
                           "&lt;script&gt;alert(1)&lt;\\script&gt;</A>"),
              std::string::npos);
    // Neither the link nor the text may let the file's name through as markup.
    EXPECT_EQ(listing.find("<script>"), std::string::npos);
    EXPECT_EQ(bodyOf(server.get("/names/a%20b.txt")), "spaced");
    EXPECT_EQ(bodyOf(server.get("/names/%C3%A9t%C3%A9.txt")), "accented");
    // The media type comes from the decoded name too.
    EXPECT_NE(server.get("/names/%61%20b%2etxt").find("Content-Type: text/plain"),
              std::string::npos);
    EXPECT_TRUE(server.running());
}

// A store is refused when Sec-Fetch-Site or Referer says that it comes from elsewhere; a plain
// read is not. Each header is tried alone, since a browser may send only one of them.
TEST_F(WebnookTest, StoresFromOtherSitesAreRefused) {
    TempDir::write("x.rc", "stage=1\r\n");
    TempDir::write("x.rc.html", "${get;stage}");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    const std::string port = std::to_string(server.port());
    const std::string forbidden = canned("403", "Forbidden");
    // What an <img> or a form on another site makes the browser send.
    EXPECT_EQ(server.get("/x.rc?set%3Bstage=7",
                         "Sec-Fetch-Site: cross-site\r\nReferer: http://evil.example/\r\n"),
              forbidden);
    EXPECT_EQ(server.get("/x.rc?set;stage=7", "Referer: http://evil.example/page\r\n"), forbidden);
    // same-site is refused as well: it covers other ports and sibling hosts, which are not this
    // server's own pages.
    EXPECT_EQ(server.post("/x.rc", "set;stage=7", "Sec-Fetch-Site: same-site\r\n"), forbidden);
    // This address starts with the server's own, port included, but goes on to another host. A
    // comparison of only the beginning would accept it.
    EXPECT_EQ(server.post("/x.rc", "set;stage=7",
                          "Referer: http://localhost:" + port + ".evil.example/\r\n"),
              forbidden);
    // Checked after all the refused forms, so a single one that had stored 7 would show.
    EXPECT_EQ(TempDir::read("x.rc"), "stage=1\r\n");
    // Reading a page from anywhere is still allowed.
    EXPECT_EQ(bodyOf(server.get("/x.rc", "Sec-Fetch-Site: cross-site\r\n")), "1");
    // The server's own pages, and local programs that send no such header, store.
    EXPECT_EQ(bodyOf(server.get("/x.rc?set;stage=2",
                                "Sec-Fetch-Site: same-origin\r\nReferer: http://localhost:" + port +
                                    "/x.rc\r\n")),
              "2");
    EXPECT_EQ(bodyOf(server.get("/x.rc?set%3Bstage=3")), "3");
    // Encoded as %3B the separator still counts, so the last request stored 3 over the 2 saved by
    // the one before.
    EXPECT_EQ(TempDir::read("x.rc"), "stage=3\r\n");
}

// The guard and the page read the one parse of the request: every form that the two once took
// two ways is either read as one request (so the host and site rules see its headers) or
// refused, and none stores.
TEST_F(WebnookTest, EveryRuleReadsTheSameRequest) {
    TempDir::write("x.rc", "rank=0.5\r\n");
    TempDir::write("x.rc.html", "<input name=\"set;rank\" value=\"${get;rank}\">");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    const std::string port = std::to_string(server.port());
    // A GET that would change the rank if its headers were overlooked; each case wraps it, or a
    // form like it, in a request that can be read in two ways.
    const std::string store = "/x.rc?set;rank=0.39";
    const std::string forbidden = canned("403", "Forbidden");
    const std::string bad = "HTTP/1.0 400 Bad Request";
    // An empty reason marks the cases that are read properly and then refused by the host or site
    // rule, whose page gives no explanation. The others fail while being parsed and must say why,
    // on the page and in the log.
    const struct {
        std::string request;
        std::string status;
        std::string reason;
    } cases[] = {
        {"GET " + store + " HTTP/1.0\nHost: evil.example\n\n", statusOf(forbidden), ""},
        {"GET " + store + " HTTP/1.0\r\nHost: evil.example\n\r\n", statusOf(forbidden), ""},
        {"GET " + store + " HTTP/1.0\nSec-Fetch-Site: cross-site\n\n", statusOf(forbidden), ""},
        {"GET " + store +
             " HTTP/1.0\r\nsec-fetch-site: cross-site\r\nSec-Fetch-Site: same-origin\r\n\r\n",
         bad, "the header sec-fetch-site is given twice with different values"},
        {"GET " + store + " HTTP/1.0\r\nHost: localhost\r\nhost: evil.example\r\n\r\n", bad,
         "the header Host is given twice with different values"},
        {"GET " + store + " HTTP/1.0\r\nHost : evil.example\r\n\r\n", bad,
         "a header name holds a space or another byte that a name cannot hold"},
        {"GET " + store + " HTTP/1.0\r\nX: 1\r\n Host: evil.example\r\n\r\n", bad,
         "a header name holds a space or another byte that a name cannot hold"},
        {"GET " + store + " HTTP/1.0\r\nX: 1\rHost: evil.example\r\n\r\n", bad,
         "a line holds a carriage return without a line feed"},
        {"GET http://a?b/x.rc?set;rank=0.39 HTTP/1.0\r\n\r\n", bad,
         "the host part of the target is no host name"},
        {"POST /x.rc HTTP/1.0\r\nContent-Length: 13\r\ncontent-length: 3\r\n\r\n"
         "set;rank=0.39",
         bad, "the header Content-Length is given twice with different values"},
    };
    for (const auto& c : cases) {
        const std::string answer = server.exchange(c.request);
        EXPECT_EQ(statusOf(answer), c.status) << c.request;
        if (!c.reason.empty()) {
            EXPECT_NE(bodyOf(answer).find("<P>" + c.reason + "</P>"), std::string::npos) << answer;
            EXPECT_TRUE(server.waitForLog("[WARN] bad request: " + c.reason + "\r\n")) << c.reason;
        }
        // The file is read after every case, so a store is reported with the request that caused
        // it instead of once at the end.
        EXPECT_EQ(TempDir::read("x.rc"), "rank=0.5\r\n") << c.request;
    }
    // A request whose lines end in a line feed alone is read, and stores from here.
    EXPECT_NE(bodyOf(server.exchange("GET /x.rc?set;rank=0.25 HTTP/1.0\nHost: localhost:" + port +
                                     "\nSec-Fetch-Site: same-origin\n\n"))
                  .find("value=\"0.25\""),
              std::string::npos);
    // The positive case matters: it shows that the forms above were refused for what they said and
    // not just for ending their lines in a line feed.
    EXPECT_EQ(TempDir::read("x.rc"), "rank=0.25\r\n");
}

// A client that closes its side before the whole body is sent stores nothing.
TEST_F(WebnookTest, ABodyShorterThanItsLengthStoresNothing) {
    TempDir::write("x.rc", "rank=0.5\r\n");
    TempDir::write("x.rc.html", "<input name=\"set;rank\" value=\"${get;rank}\">");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    const int fd = server.connectClient();
    // The length promises 20 bytes and only 12 follow. What did arrive would be a complete form
    // setting the rank to 0.1, so only the length tells that it was cut short.
    WebnookProcess::sendText(fd, "POST /x.rc HTTP/1.0\r\nContent-Length: 20\r\n\r\nset;rank=0.1");
    ::shutdown(fd, SHUT_WR);
    const std::string answer = WebnookProcess::readAll(fd);
    EXPECT_EQ(statusOf(answer), "HTTP/1.0 400 Bad Request");
    EXPECT_NE(answer.find("the body is shorter than its Content-Length"), std::string::npos);
    EXPECT_EQ(TempDir::read("x.rc"), "rank=0.5\r\n");
    // A head cut short by the close is still answered as it stands.
    const int head = server.connectClient();
    // The request line has no line end at all. Nothing was promised that is missing, so it is
    // answered, unlike the short body above.
    WebnookProcess::sendText(head, "GET /x.rc HTTP/1.0");
    ::shutdown(head, SHUT_WR);
    EXPECT_NE(bodyOf(WebnookProcess::readAll(head)).find("value=\"0.5\""), std::string::npos);
}

// A connection to the port on another local address than 127.0.0.1; -1 when none is taken.
int connectFrom127002(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(0x7f000002);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        // The socket is closed before the failure is reported, so the caller has one to look after
        // only when the result is not negative.
        return -1;
    }
    return fd;
}

// With DenyExternal the server listens on 127.0.0.1 alone, so no other address reaches it
// (127.0.0.2 stands for every other network here); without it, on every address.
TEST_F(WebnookTest, DenyExternalListensOnLoopbackAlone) {
    TempDir::write("a.txt", "hello");
    {
        // The block ends this server's life before the second one starts, as both use the same
        // directory.
        WebnookProcess server(config());
        ASSERT_TRUE(server.running()) << server.log();
        EXPECT_EQ(connectFrom127002(server.port()), -1);
        // The refused connection alone would also fit a server that listens nowhere; this shows it
        // is there on 127.0.0.1.
        EXPECT_EQ(bodyOf(server.get("/a.txt")), "hello");
    }
    Options open;
    open.denyExternal = 0;
    WebnookProcess server(config(open));
    ASSERT_TRUE(server.running()) << server.log();
    const int fd = connectFrom127002(server.port());
    ASSERT_GE(fd, 0);
    WebnookProcess::sendText(fd, "GET /a.txt HTTP/1.0\r\n\r\n");
    EXPECT_EQ(bodyOf(WebnookProcess::readAll(fd)), "hello");
}

// The CPU time (user and system, in clock ticks) the process has used.
long cpuTicks(pid_t pid) {
    const std::string stat = TempDir::read("/proc/" + std::to_string(pid) + "/stat");
    // The name in the second field may itself hold spaces and brackets, so counting starts at the
    // last closing bracket and not at the beginning of the line.
    std::size_t at = stat.rfind(')');
    // After the name: state, then twelve more fields before utime and stime.
    for (int field = 0; field < 12 && at != std::string::npos; ++field) {
        // The first step stops before the state, which is field 3, and the twelfth before field
        // 14, utime. From there the two times can be read one after the other.
        at = stat.find(' ', at + 1);
    }
    if (at == std::string::npos) {
        return -1;
    }
    char* end = nullptr;
    // strtol leaves end just behind utime, and the second call skips the space there and reads
    // stime.
    const long user = std::strtol(stat.c_str() + at + 1, &end, 10);
    return user + std::strtol(end, nullptr, 10);
}

// Out of file descriptors, the server neither floods its log nor turns without rest, and
// answers again once connections close.
TEST_F(WebnookTest, OutOfDescriptorsTheServerWaitsForAConnectionToClose) {
    TempDir::write("a.txt", "hello");
    // Sixteen descriptors have to cover what the server itself keeps open as well as its clients,
    // so 24 connections are more than it can take on.
    WebnookProcess server(config(), {"/usr/bin/prlimit", "--nofile=16:16", "--"});
    ASSERT_TRUE(server.running()) << server.log();
    std::vector<int> clients;
    clients.reserve(24);
    // The system completes a connection while it still waits to be accepted, so connecting
    // succeeds here even for the clients that the server has no descriptor for.
    for (int i = 0; i < 24; ++i) {
        clients.push_back(server.connectClient());
    }
    const std::string warning = "[WARN] cannot accept socket: no file descriptor left";
    ASSERT_TRUE(server.waitForLog(warning)) << server.log();
    // Measured only once the warning is out, so the cost of starting and of accepting the first
    // clients is not counted.
    const long before = cpuTicks(server.pid());
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    const long used = cpuTicks(server.pid()) - before;
    const std::string log = server.log();
    std::size_t warnings = 0;
    for (std::size_t at = log.find(warning); at != std::string::npos;
         at = log.find(warning, at + 1)) {
        ++warnings;
    }
    // About one a second; a quarter of a second of CPU time is far more than resting takes.
    EXPECT_GE(warnings, 1u);
    // Over 2.5 seconds at one warning a second about three are expected; the bound leaves room for
    // a slow machine. Only the start of the log is printed, since a failure here may mean a
    // flooded one.
    EXPECT_LE(warnings, 5u) << log.substr(0, 2000);
    // With the usual 100 ticks a second the limit is 25 ticks. A loop that turned without rest
    // would use nearly all of the 250 that pass during the pause.
    EXPECT_LT(used, sysconf(_SC_CLK_TCK) / 4) << used;
    for (int fd : clients) {
        close(fd);
    }
    EXPECT_EQ(bodyOf(server.get("/a.txt")), "hello");
    EXPECT_TRUE(server.running());
}

TEST_F(WebnookTest, SavesLoseNothingAndRefuseWhatWouldBreakTheFile) {
    const std::string shipped = TempDir::read(std::string(VANTLE_SOURCE_DIR) + "/data/webnook.yml");
    TempDir::write("copy.yml", shipped);
    // The kinds of values come from the pages' fields.
    const std::string portField = "<input type=\"number\" name=\"set;Port\" min=\"1\">";
    TempDir::write("copy.yml.html", "${get;Port}|${get;WindowsBrowserChain:Browser}" + portField);
    // The key title stands twice on purpose: the reader takes the last one, so a save has to
    // change that line and leave the first alone.
    TempDir::write("game.rc", "# speeds\nplayerSpeed=4\nrate=0.5\ntitle=a\ntitle=b\n");
    // Without a step the number field allows whole numbers only, while step="any" allows
    // fractions. These fields are also sent back as part of the page, which is why the test adds
    // them to the expected body.
    const std::string gameFields =
        "<input type=\"number\" name=\"set;playerSpeed\">"
        "<input type=\"number\" name=\"set;rate\" step=\"any\">";
    TempDir::write("game.rc.html", "${get;playerSpeed}|${get;title}" + gameFields);
    // Writable by nobody. A save ends in a rename, which depends on the folder's permissions and
    // not on the file's, so the server has to look at the file's own mode to refuse.
    TempDir::write("locked.rc", "a=1\n", 0444);
    TempDir::write("locked.rc.html", "${get;a}");
    TempDir::makeDir("real");
    TempDir::write("real/linked.rc", "a=1\n");
    TempDir::write("linked.rc.html", "${get;a}");
    ASSERT_EQ(symlink("real/linked.rc", "linked.rc"), 0);
    // Line i is indented by i spaces, so each key lies inside the one before and the document is
    // 1000 levels deep. A parser that called itself for each level without a bound could run out
    // of stack.
    std::string deep = "---\n";
    for (int i = 0; i < 1000; ++i) {
        deep += std::string(static_cast<std::size_t>(i), ' ') + "k:\n";
    }
    TempDir::write("deep.yml", deep);
    TempDir::write("deep.yml.html", "${get;k}");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();

    // Saving the port of a copy of the shipped configuration keeps all of it but the port.
    const std::size_t port = shipped.find("Port: 8750");
    ASSERT_NE(port, std::string::npos);
    EXPECT_EQ(bodyOf(server.post("/copy.yml", "set;Port=9000&set;Uptime=600&go=1")).substr(0, 5),
              "9000|");
    // The expected text is the shipped file with just these two lines replaced, so a lost comment,
    // a changed line end or a new order anywhere in the file makes the comparison fail.
    std::string expected = shipped;
    expected.replace(port, 10, "Port: 9000");
    const std::size_t uptime = expected.find("Uptime: 3600");
    ASSERT_NE(uptime, std::string::npos);
    // 12 is the length of "Uptime: 3600". The new value is one character shorter, so this also
    // covers a save that moves the rest of the file.
    expected.replace(uptime, 12, "Uptime: 600");
    EXPECT_EQ(TempDir::read("copy.yml"), expected);

    // Only the line the reader uses changes, and values that would stop the game or the
    // server from starting are refused, naming the key.
    EXPECT_EQ(bodyOf(server.post("/game.rc", "set;title=c&set;playerSpeed=5")), "5|c" + gameFields);
    // The first title stays a and the second becomes c, in line with the page, which shows the
    // value of the last one.
    EXPECT_EQ(TempDir::read("game.rc"), "# speeds\nplayerSpeed=5\nrate=0.5\ntitle=a\ntitle=c\n");
    // One bad value refuses the whole form: the valid title=d beside it must not be saved either,
    // which the comparison of the file further down shows.
    const std::string refused = server.post("/game.rc", "set;title=d&set;playerSpeed=fast");
    EXPECT_EQ(statusOf(refused), "HTTP/1.0 400 Bad Request");
    EXPECT_NE(bodyOf(refused).find("playerSpeed must be a whole number"), std::string::npos);
    EXPECT_EQ(statusOf(server.post("/game.rc", "set;rate=")), "HTTP/1.0 400 Bad Request");
    EXPECT_EQ(statusOf(server.post("/copy.yml", "set;Port=")), "HTTP/1.0 400 Bad Request");
    // A zero byte, a carriage return and an escape character, then three escapes that are
    // incomplete or not hexadecimal. Each is refused before the file is touched.
    for (const char* form : {"set;title=a%00b", "set;title=a%0Db", "set;title=a%1Bb", "set;title=%",
                             "set;title=%zz", "set;title=%4"}) {
        EXPECT_EQ(statusOf(server.post("/game.rc", form)), "HTTP/1.0 400 Bad Request") << form;
    }
    // In the YAML file a line break inside a value would start a new line of the document, so it
    // is refused there as well.
    EXPECT_EQ(statusOf(server.post("/copy.yml", "set;WindowsBrowserChain:Browser=a%0Ab")),
              "HTTP/1.0 400 Bad Request");
    EXPECT_EQ(TempDir::read("game.rc"), "# speeds\nplayerSpeed=5\nrate=0.5\ntitle=a\ntitle=c\n");
    EXPECT_EQ(TempDir::read("copy.yml"), expected);
    // Appended keys end their lines as the file does.
    server.post("/game.rc", "set;extra=1");
    // This file ends its lines in a line feed alone, and so must the new one; game.rc in
    // ResourcePages is the counterpart with carriage returns.
    EXPECT_EQ(TempDir::read("game.rc"),
              "# speeds\nplayerSpeed=5\nrate=0.5\ntitle=a\ntitle=c\nextra=1\n");

    EXPECT_EQ(server.post("/locked.rc", "set;a=2"), canned("500", "Internal Server Error"));
    EXPECT_EQ(TempDir::read("locked.rc"), "a=1\n");
    EXPECT_EQ(bodyOf(server.post("/linked.rc", "set;a=2")), "2");
    // The save went through the link into the file it points to.
    EXPECT_EQ(TempDir::read("real/linked.rc"), "a=2\n");
    struct stat link;
    // lstat looks at the link itself where stat would follow it. A save that renamed its temporary
    // file over the link's name would have left a regular file here.
    ASSERT_EQ(lstat("linked.rc", &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));

    EXPECT_EQ(server.get("/deep.yml"), canned("500", "Internal Server Error"));
    EXPECT_TRUE(server.running());
    const std::string log = server.log();
    EXPECT_NE(log.find("[WARN] game.rc: playerSpeed must be a whole number\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("[WARN] copy.yml: Port must be a whole number\r\n"), std::string::npos);
    EXPECT_NE(log.find("cannot write 'locked.rc'"), std::string::npos);
    EXPECT_NE(log.find("document nested deeper than 64 levels"), std::string::npos);
}

// The id of a process that has ended.
pid_t endedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        // _exit leaves at once, without running the exit handlers or writing out the buffers that
        // the child got as copies from the test program.
        _exit(0);
    }
    int status = 0;
    // Until it is waited for, an ended child keeps its entry in the process table and would still
    // look alive to a check of its id.
    waitpid(child, &status, 0);
    return child;
}

// At start the server removes only what a save of its own could have left: the temporary file
// of a page's data file that it saves into, beside that file, made by a process that has ended.
TEST_F(WebnookTest, StartUpRemovesOnlyUnfinishedSavesOfItsPages) {
    const std::string ended = std::to_string(endedProcess());
    // Temporary names are built as a dot, the data file's name, ".save-", the id of the process
    // that saved, and six characters. The files below vary one part of this at a time.
    const std::string stale = "save/.vantle.rc.save-" + ended + "-a1B2c3";
    TempDir::makeDir("save");
    TempDir::write("save/vantle.rc", "rank 0.5\n");
    TempDir::write("save/vantle.rc.html", "${get;rank}");
    TempDir::write("save/key.conf", "BUTTON_1 KEY_z\n");
    TempDir::write("save/key.conf.html", "${get;BUTTON_1}");
    TempDir::write("conf.yml", "--- # mockYAML:0.1\r\nPort: 80\r\n");
    TempDir::write("conf.yml.html", "${get;Port}");
    TempDir::makeDir("photos");
    TempDir::makeDir("photos/2026");
    TempDir::write("photos/holiday.jpg", "jpeg");
    TempDir::makeDir("notes");
    // There is no template beside this file, so it is no page and the server does not save it; the
    // temporary file named after it must be kept.
    TempDir::write("notes/x.rc", "a=1\n");
    TempDir::makeDir("real");
    TempDir::write("real/linked.rc", "a=1\n");
    ASSERT_EQ(symlink("real/linked.rc", "linked.rc"), 0);
    TempDir::write("linked.rc.html", "${get;a}");
    // A folder outside the served one. Its path is needed because the link out.rc has to lead out
    // of the server's directory.
    const TempFolder outside;
    TempDir::write(outside.path() + "/out.rc", "a=1\n");
    ASSERT_EQ(symlink((outside.path() + "/out.rc").c_str(), "out.rc"), 0);
    TempDir::write("out.rc.html", "${get;a}");
    // One for each kind of page file, with the middle ones in a subfolder and the last at the top,
    // so the search has to cover both.
    const std::string removed[] = {stale, "save/.key.conf.save-" + ended + "-d4E5f6",
                                   ".conf.yml.save-" + ended + "-g7H8i9"};
    const std::string kept[] = {
        // The save of a process that still runs.
        "save/.vantle.rc.save-" + std::to_string(getpid()) + "-j1K2l3",
        // Files that no save of this server makes: named alike, but not beside a page's file.
        "photos/2026/.holiday.save-" + ended + "-abcdef",
        "photos/.holiday.jpg.save-" + ended + "-abcdef", "notes/.x.rc.save-" + ended + "-abcdef",
        "save/.gone.rc.save-" + ended + "-abcdef",
        // A page's file that is a link is saved where it points, not beside the link.
        ".linked.rc.save-" + ended + "-abcdef", ".out.rc.save-" + ended + "-abcdef"};
    for (const std::string& name : removed) {
        TempDir::write(name, "half");
    }
    for (const std::string& name : kept) {
        TempDir::write(name, "mine");
    }
    // Started only after the leftovers are in place, since they are removed during start-up.
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    const std::string log = server.log();
    for (const std::string& name : removed) {
        EXPECT_NE(access(name.c_str(), F_OK), 0) << name;
        EXPECT_NE(log.find("[INFO] removed the unfinished save ./" + name + "\r\n"),
                  std::string::npos)
            << name;
    }
    // The content is compared and not just the presence, so a kept file that was emptied or
    // written again would be noticed too.
    for (const std::string& name : kept) {
        EXPECT_EQ(TempDir::read(name), "mine") << name;
    }
    const std::size_t first = log.find("removed the unfinished save");
    std::size_t count = 0;
    for (std::size_t at = first; at != std::string::npos;
         at = log.find("removed the unfinished save", at + 1)) {
        ++count;
    }
    // The count shows that the log reports no removal beyond the expected three, including of
    // files that the test does not know about.
    EXPECT_EQ(count, std::size(removed)) << log;
}

// The body comes in chunks with their own length lines. Read as a plain form it would be garbled,
// so the server answers 501 and stores nothing; the chunk does hold a valid "set;a=2" of 7 bytes.
TEST_F(WebnookTest, ARequestBodySentWithTransferEncodingIsNotImplemented) {
    TempDir::write("x.rc", "a=1\r\n");
    TempDir::write("x.rc.html", "${get;a}");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    EXPECT_EQ(server.exchange("POST /x.rc HTTP/1.0\r\nTransfer-Encoding: chunked\r\n\r\n"
                              "7\r\nset;a=2\r\n0\r\n\r\n"),
              canned("501", "Not Implemented"));
    EXPECT_EQ(TempDir::read("x.rc"), "a=1\r\n");
}

// A script that never ends and a client that never reads each hold the one server for the
// time limit at most (one second in this build of the server; ten in a user's, which the
// serving loop's and the CGI responder's own tests check on their clocks).
TEST_F(WebnookTest, NoScriptOrClientStallsTheServer) {
    TempDir::write("a.txt", "hello");
    // The background sleep inherits the script's output and keeps it open. Killing only the shell
    // would leave the server waiting another 30 seconds for the end of the output.
    TempDir::write("endless.cgi", "#!/bin/sh\nprintf 'A: 1\\n\\n'\nsleep 30 &\nsleep 30\n", 0755);
    // Unlike the script above, this one keeps writing and so meets the limit on the size of the
    // output.
    TempDir::write("flood.cgi", "#!/bin/sh\nprintf 'A: 1\\n\\n'\nexec yes\n", 0755);
    TempDir::write("huge.bin", "");
    // truncate gives the file a size of 256 MiB without writing it, far more than the buffers
    // between server and client can take, so the send really has to wait for the client.
    ASSERT_EQ(truncate("huge.bin", 256 << 20), 0);
    WebnookProcess server(config(), {}, SHORT_LIMITS_WEBNOOK_BINARY);
    ASSERT_TRUE(server.running()) << server.log();

    const auto start = std::chrono::steady_clock::now();
    const int waiting = server.connectClient();
    WebnookProcess::sendText(waiting, "GET /endless.cgi HTTP/1.0\r\n\r\n");
    // Waits until the script's request has been taken up, so that the next request surely comes
    // second and has to wait for it.
    server.waitForLog("Request: GET /endless.cgi");
    EXPECT_EQ(bodyOf(server.get("/a.txt")), "hello");
    const auto served = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(WebnookProcess::readAll(waiting), canned("500", "Internal Server Error"));
    // The lower bound proves that the script did hold the server until its limit of one second;
    // without it the test would pass even if the script had failed at once.
    EXPECT_GT(served, std::chrono::milliseconds(900));
    EXPECT_LT(served, std::chrono::seconds(5));
    EXPECT_EQ(server.get("/flood.cgi"), canned("500", "Internal Server Error"));

    // A client that takes none of a large answer.
    const int stalled = server.connectClient();
    // A small receive buffer on the client's side lets the connection fill up early. It is set
    // before the request is sent, while no data has arrived yet.
    const int small = 4096;
    setsockopt(stalled, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
    WebnookProcess::sendText(stalled, "GET /huge.bin HTTP/1.0\r\n\r\n");
    server.waitForLog("Request: GET /huge.bin");
    // This answer can come only after the send to the stalled client has been given up, so the
    // stalled socket is kept open until then.
    EXPECT_EQ(bodyOf(server.get("/a.txt")), "hello");
    close(stalled);

    const std::string log = server.log();
    EXPECT_NE(log.find("[WARN] endless.cgi: script killed: no end of its output in time\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("[WARN] flood.cgi: script killed: output longer than 16777216 bytes\r\n"),
              std::string::npos);
    EXPECT_NE(log.find("[WARN] send time-out: the client did not take the answer\r\n"),
              std::string::npos);
}

TEST_F(WebnookTest, RequestsArriveInPiecesWithinLimits) {
    TempDir::write("x.rc", "a=1\r\nb=2\r\n");
    TempDir::write("x.rc.html", "${get;a}${get;b}");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();

    int fd = server.connectClient();
    // The length of 15 is the sum of the two later pieces, 7 bytes of "set;a=5" and 8 of
    // "&set;b=6". The first break falls before the blank line that ends the head, the second
    // inside the body.
    WebnookProcess::sendText(fd, "POST /x.rc HTTP/1.0\r\nContent-Length: 15\r\n");
    // The pause lets the server read what has come so far, so that the pieces are not joined on
    // their way.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    WebnookProcess::sendText(fd, "\r\nset;a=5");
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    WebnookProcess::sendText(fd, "&set;b=6");
    EXPECT_EQ(bodyOf(WebnookProcess::readAll(fd)), "56");
    EXPECT_EQ(TempDir::read("x.rc"), "a=5\r\nb=6\r\n");

    // The limit on the head is checked as the request comes in, and has a status of its own, apart
    // from the one for a body that is too long.
    EXPECT_EQ(statusOf(server.get("/x.rc", "X: " + std::string(17000, 'h') + "\r\n")),
              "HTTP/1.0 431 Request Header Fields Too Large");
    // No body is sent at all: the announced length is enough to refuse, so the client gets its
    // answer without having to send two million bytes.
    EXPECT_EQ(statusOf(server.exchange("POST /x.rc HTTP/1.0\r\nContent-Length: 2000000\r\n\r\n")),
              "HTTP/1.0 413 Payload Too Large");
    EXPECT_EQ(statusOf(server.exchange("POST /x.rc HTTP/1.0\r\nContent-Length: x\r\n\r\n")),
              "HTTP/1.0 400 Bad Request");
    EXPECT_EQ(TempDir::read("x.rc"), "a=5\r\nb=6\r\n");
}

TEST_F(WebnookTest, SilentConnectionsDoNotLockOutOthers) {
    TempDir::write("a.txt", "hello");
    WebnookProcess server(config(), {}, SHORT_LIMITS_WEBNOOK_BINARY);
    ASSERT_TRUE(server.running()) << server.log();

    const int silent = server.connectClient();
    const int waiting = server.connectClient();
    // Served while two older connections have sent nothing, so the server does not block on
    // reading from either.
    EXPECT_EQ(bodyOf(server.get("/a.txt")), "hello");
    WebnookProcess::sendText(waiting, "GET /a.txt HTTP/1.0\r\n\r\n");
    EXPECT_EQ(bodyOf(WebnookProcess::readAll(waiting)), "hello");

    // The silent one is closed after the time-out, without an answer.
    EXPECT_EQ(WebnookProcess::readAll(silent), "");
    EXPECT_TRUE(server.waitForLog("[WARN] request time-out: no request arrived\r\n"));

    // A client that connects and closes without sending frees its slot.
    close(server.connectClient());
    EXPECT_EQ(bodyOf(server.get("/a.txt")), "hello");
}

// One local program that fills every slot with silent connections, and opens a new one as each
// is closed, cannot keep a browser out: each newcomer takes the slot of the connection idle
// longest. The server's time limits are the user's ten seconds here, so no time-out helps.
TEST_F(WebnookTest, ClientsThatFillEverySlotDoNotLockOutOthers) {
    TempDir::write("a.txt", "hello");
    WebnookProcess server(config());
    ASSERT_TRUE(server.running()) << server.log();
    std::deque<int> silent;
    // The order of connecting is kept in the queue, so its front is the connection that has been
    // idle longest.
    for (int i = 0; i < 16; ++i) {
        silent.push_back(server.connectClient());
    }
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(bodyOf(server.get("/a.txt")), "hello") << i;
        // The one dropped for it is the one connected longest ago, closed without an answer.
        EXPECT_EQ(WebnookProcess::readAll(silent.front()), "") << i;
        silent.pop_front();
        // The newest silent connection goes to the back, which keeps the queue in the order in
        // which the server will drop them and all slots taken for the next round.
        silent.push_back(server.connectClient());
    }
    for (int fd : silent) {
        close(fd);
    }
    const std::string log = server.log();
    EXPECT_NE(log.find("[WARN] but server is full: closed the connection idle longest, "
                       "127.0.0.1:"),
              std::string::npos)
        << log.substr(0, 3000);
    // No connection may have reached its ten seconds, or a slot could have come free that way and
    // the test would prove nothing about dropping.
    EXPECT_EQ(log.find("time-out"), std::string::npos);
}

TEST_F(WebnookTest, UptimeAndBrowserStart) {
    // Stands in for a browser and writes down its arguments, which shows how the configured
    // command and the address were split and joined.
    TempDir::write("browser.sh", "#!/bin/sh\necho \"$@\" > browser.out\n", 0755);
    Options o;
    o.uptime = "0";
    // The command holds an option behind a space and is quoted in the YAML text. The script must
    // receive that option as an argument of its own.
    o.browser = "Enable: 1\r\n\tBrowser: \"./browser.sh --new-window\"\r\n\tFile: index.html";
    WebnookProcess server(config(o));
    // With an uptime of 0 the server goes through its whole start and stops at once, so the
    // complete log can be compared after it has ended.
    EXPECT_EQ(server.waitForExit(), 0);
    const std::string port = std::to_string(server.port());
    const std::string log = server.log();
    // The lines are matched as one text to fix their order: the port is announced before the
    // browser is started, so the address it opens is already being listened on.
    EXPECT_NE(log.find("[INFO] wait a socket using port " + port +
                       "\r\n[INFO] execute ./browser.sh "
                       "--new-window http://localhost:" +
                       port +
                       "/index.html\r\n"
                       "[INFO] 0 seconds elapsed, webnook shutdown.\r\n[INFO] webnook end\r\n"),
              std::string::npos)
        << log;
    // The browser runs on its own and may finish after the server has ended, so its output is
    // waited for, up to a hundred pauses, instead of being read once.
    for (int i = 0; i < 100 && TempDir::read("browser.out").empty(); ++i) {
        WebnookProcess::pause();
    }
    EXPECT_EQ(TempDir::read("browser.out"),
              "--new-window http://localhost:" + port + "/index.html\n");
}

TEST_F(WebnookTest, StopsAfterItsUptime) {
    Options o;
    o.uptime = "1";
    WebnookProcess server(config(o));
    EXPECT_EQ(server.waitForExit(), 0);
    EXPECT_NE(server.log().find("[INFO] 1 seconds elapsed, webnook shutdown.\r\n"),
              std::string::npos);
    // The default configuration has the browser switched off, so no command may have been run.
    EXPECT_EQ(server.log().find("execute"), std::string::npos);
}

TEST_F(WebnookTest, StartUpErrorsEndWithStatusOne) {
    {
        // This configuration is well formed but lacks the keys after Port, while the next one
        // cannot be parsed at all. Both must end the program with a status that tells of failure.
        WebnookProcess missingKey("--- # mockYAML:0.1\r\nPort: PORT\r\n");
        EXPECT_EQ(missingKey.waitForExit(), 1);
        EXPECT_NE(missingKey.log().find("[ERROR] "), std::string::npos);
    }
    {
        WebnookProcess broken("garbage");
        EXPECT_EQ(broken.waitForExit(), 1);
        EXPECT_NE(broken.log().find("[ERROR] Parser: garbage before document header"),
                  std::string::npos);
    }
    // The port is taken by a first server.
    WebnookProcess first(config());
    ASSERT_TRUE(first.running());
    std::string text = config();
    // The search is for the capitals PORT and so passes over the key "Port:" in front of it. The
    // first server's number goes in, which makes the second one collide with it.
    text.replace(text.find("PORT"), 4, std::to_string(first.port()));
    // The second server gets its own folder, since it uses the same names for its configuration
    // and its log as the first, which is still running.
    TempDir::makeDir("second");
    ASSERT_EQ(chdir("second"), 0);
    TempDir::write("webnook.yml", text);
    ChildProcess second({WEBNOOK_BINARY}, ".", {}, "webnook.log", "");
    int status = -1;
    // The exit status starts as -1, so a wait that ends without a result cannot pass for the
    // expected 1.
    EXPECT_TRUE(second.waitExit(20, status));
    EXPECT_EQ(status, 1);
    EXPECT_NE(TempDir::read("webnook.log").find("[ERROR] cannot create server socket: "),
              std::string::npos);
    // The working directory belongs to the whole test program, so it is set back before the first
    // server and the temporary directory are cleaned up.
    ASSERT_EQ(chdir(".."), 0);
}

}  // namespace
