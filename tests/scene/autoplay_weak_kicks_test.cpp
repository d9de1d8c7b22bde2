// The bot's weak kicks, which the shots tool uses to reach the fail screen: the bot loses the first
// levels, buying only what a lesson asks for, waits out the fail screen's lock and presses Retry.
#include "progression_test_support.h"

namespace progtest {
namespace {

using WeakKicks = Game;

TEST_F(WeakKicks, TheBotLosesReachesTheFailScreenAndRetries) {
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        enter(level);
        kd::drivers::Autoplay bot(*engine);
        bot.setWeakKicks(true);
        const Gamemanager* arena = Gamemanager::Instance();
        float failShownAt = -1.0f;
        const bool retried = until(
            [&] {
                if (failShownAt < 0.0f && shown(Levelfailscript::instance.get()))
                    failShownAt = engine->clock().time();
                EXPECT_FALSE(shown(Levelcompletescript::instance.get())) << "the weak bot won";
                bot.beforeFrame();
                bot.afterFrame();
                return Gamemanager::Instance() && Gamemanager::Instance() != arena;
            },
            300.0f);
        ASSERT_TRUE(retried) << "no new arena after the fail screen";
        ASSERT_GE(failShownAt, 0.0f) << "the fail screen never showed";
        EXPECT_GE(engine->clock().time() - failShownAt, 3.0f) << "Retry was pressed before it was offered";
        EXPECT_EQ(Database::Levelsnumber(), level) << "a lost level is played again";
        EXPECT_EQ(bot.upgradesBought(), level == 1 ? 0 : 1) << "only the lesson of level 2 is bought";
    }
}

}  // namespace
}  // namespace progtest
