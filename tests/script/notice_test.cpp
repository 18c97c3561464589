/*
 * Runs scripts in which a bullet and the children it holds call each other's functions through
 * noticeChilden and noticeParent. A test loads the script, makes the parent outside the world's
 * slots and moves it by hand: the first move launches the children, the second sends the notices.
 * What ran is read back from script globals and the error log.
 */
#include <cmath>
#include <string>
#include <vector>

#include "tests/script/script_fixture.h"

namespace {

// A parent at (10, 20) holds child a at (40, 20) with id 1 and child b at (60, 20) with id 2;
// on its second turn it notices them with `suffix` and then reads and fires as itself.
std::string family(const std::string& suffix) {
    // The suffix is pasted unescaped between single quotes, so a caller can close the quote and
    // splice in an expression, as `' .. long .. '` does. blHoldChild(1) is set once and still
    // holds when b is fired.
    return "function parent()\n"
           "  if getTurn() == 0 then\n"
           "    blName('a') blHoldChild(1) blId(1) blAbs() blOffset(30, 0) fire(1, 0)\n"
           "    blName('b') blId(2) blOffset(50, 0) fire(1, 0)\n"
           "  else\n"
           "    noticeChilden('" +
           suffix +
           "')\n"
           "    afterX = getX()\n"
           "    blName('') blHoldChild(0) blOffset(0, 0) fire(1, 0)\n"
           "  end\n"
           "end\n"
           "function a() end\n"
           "function b() end\n"
           "function a_hit(id) hits = (hits or '') .. 'a' .. id .. '@' .. getX() .. ',' end\n"
           "function b_hit(id)\n"
           "  hits = (hits or '') .. 'b' .. id .. ','\n"
           "  noticeParent('back')\n"
           "  bAfter = getX()\n"
           "end\n"
           "function parent_back(...) backCount = select('#', ...) backX = getX() end\n";
}

using NoticeTest = ScriptWorldTest;

TEST_F(NoticeTest, ChildrenAndParentAreNoticedAndTheCallerIsRestored) {
    load(family("hit"));
    auto parent = makeBullet("parent", 10, 20);
    parent->move();
    ASSERT_EQ(parent->getChildren().size(), 2u);
    parent->move();
    EXPECT_EQ(text("hits"), "a1@40,b2,");
    // A notice hands over the receiver's id: a gets 1 and b gets 2, but the parent was made
    // without one, so its function gets no argument at all.
    EXPECT_EQ(number("backCount"), 0);
    EXPECT_EQ(number("backX"), 10);
    EXPECT_EQ(number("bAfter"), 60);
    EXPECT_EQ(number("afterX"), 10);
    std::vector<Shot*> shots = bullets();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(dynamic_cast<Bullet*>(shots[2]), nullptr);
    EXPECT_FLOAT_EQ(shots[2]->getX(), 10);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(NoticeTest, MissingNoticeTargetsAreLoggedAndAnOrphanNoticesNobody) {
    load(family("miss") + "function orphan() noticeParent('back') done = 1 end\n");
    auto parent = makeBullet("parent", 10, 20);
    parent->move();
    parent->move();
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"a_miss: function not found",
                                                      "b_miss: function not found"}));
    auto orphan = makeBullet("orphan");
    orphan->move();
    EXPECT_EQ(number("done"), 1);
    EXPECT_TRUE(newErrorLines().empty());
}

// A notice's target is named from the suffix: one longer than a name may be notices nobody.
TEST_F(NoticeTest, ASuffixLongerThan256BytesNoticesNobody) {
    // Nine doublings of one byte make 512, twice the limit. `long` is set while the file loads,
    // before a turn reads it.
    load(family("' .. long .. '") + "long = 'x' for i = 1, 9 do long = long .. long end\n");
    auto parent = makeBullet("parent", 10, 20);
    parent->move();
    parent->move();
    EXPECT_EQ(errorLines(),
              std::vector<std::string>{"noticeChilden: a suffix has at most 256 bytes, not 512"});
    EXPECT_TRUE(std::isnan(number("hits")));
    EXPECT_EQ(number("afterX"), 10);
}

// Parent and kid answer each other's notices, so each notice runs inside the one before and none
// returns until the nesting fails.
TEST_F(NoticeTest, EndlessNoticesEndInALoggedError) {
    load(
        "function parent()\n"
        "  if getTurn() == 0 then blName('kid') blHoldChild(1) fire(0, 0)\n"
        "  else noticeChilden('ping') end\n"
        "end\n"
        "function kid_ping() noticeParent('pong') end\n"
        "function parent_pong() noticeChilden('ping') end\n");
    auto parent = makeBullet("parent", 10, 20);
    parent->move();
    parent->move();
    std::vector<std::string> errors = errorLines();
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("stack overflow"), std::string::npos) << errors.front();
    EXPECT_EQ(parent->getTurn(), 2);
}

}  // namespace
