/*
 * Supplies the notification texts and draws one at random from a configuration's list. The
 * scheduler depends on the shape of the built-in list as well as its words: the order of the kinds
 * sets their priority, and each daily text becomes one notification. The event texts carry {0},
 * which the scheduler swaps for the event's name before sending.
 */
#include "game/nNotification/NotificationConfig.h"

namespace nNotification {

NotificationContent NotificationConfig::RandomContent(engine::RandomStream& random) const {
    // Returning early keeps Range from being asked for an index into an empty list; the caller
    // gets a blank title and body.
    if (contents.empty()) return {};
    // The size is passed as the upper bound, so this relies on Range excluding it: four contents
    // give indices 0 to 3.
    return contents[static_cast<size_t>(random.Range(0, static_cast<int>(contents.size())))];
}

// Order also matters among the offline reminders: text i goes with the i-th entry of OFFLINE_DAYS,
// so the first is sent for day 4 and the fourth for day 14, and a fifth text would need a fifth
// day to be used. The other kinds draw their texts at random, so there order is free.
std::vector<NotificationConfig> BuiltInNotificationConfigs() {
    // Every text is a fixed English literal; nothing here is localized.
    return {
        {NotificationType::OfflineReminds,
         {
             {"Miss Your Brainy Moves!", "Your screws miss you! Come back and showcase your brilliant strategies!"},
             {"Offline Rewards", "Come back to earn your offline rewards! Free Coins and Boosters are waiting for you"},
             {"Mystery Puzzles Revealed! 🔍",
              "Uncover the mystery puzzles you've missed! Log in now and reveal the secrets hidden within"},
             {"Unlocked Exclusive Rewards! 🎁",
              "Amzing rewards awaits! Log in now to unlock exclusive bonuses and discover what you've been missing"},
         }},
        {NotificationType::FullHeart,
         {
             {"Full Lives 🎮", "Your screws miss you! Come back and showcase your brilliant strategies!"},
             {"All fueled up! 🚀", "Your lives are refilled and waiting—time to solve some puzzles"},
             {"You're back in action! ⚡", "Your lives are fully recharged—jump back to your puzzle now"},
         }},
        {NotificationType::EventClaim,
         {
             {"{0}! ✨", "Your {0} rewards are ready! Tap to claim now!"},
             {"{0}! ✨", "Your {0} rewards are waiting for you! Don’t let them get lonely—log in now!"},
             {"{0}! ✨", "The {0} rewards won't last forever! Grab them before they vanish!"},
             {"{0}! ✨", "Your {0} rewards are ready! Log in to claim them now before they're gone!"},
             {"{0}! ✨", "Your efforts paid off! Log in to collect your {0} rewards!"},
         }},
        {NotificationType::EventEnd,
         {
             {"Final call! 🚨", "{0} is almost over! Jump in now to climb the ranks and secure your spot!"},
             {"Last chance to shine! ✨", "The clock is ticking—compete now and make your mark before {0} ends!"},
             {"Time’s almost up! ⏳", "{0} is ending soon! This is your moment to rise to the top!"},
         }},
        {NotificationType::DailyMorning,
         {
             {"Rise and shine, it’s game time! ☀",
              "Kick off your morning with some fun puzzles! Your adventure awaits!"},
             {"Start your day smarter! 🧠", "Warm up your brain with some puzzles!"},
             {"Wake up smarter! ☀", "Start your day with quick puzzles!"},
             {"Morning challenge awaits! ⚡", "Solve puzzles to energize your morning!"},
         }},
        {NotificationType::DailyEvening,
         {
             {"Your evening escape awaits! ✨", "Relax, recharge, and solve puzzles at your pace!"},
             {"Puzzle your way to a calm night! 🌌", "Wind down with a game or two—your screw puzzles are waiting!"},
             {"Unwind with puzzles tonight! 🌙", "Kick back, relax, and solve some fun screw challenges!"},
             {"End your day on a high note! 🧩", "Take a break and enjoy some screw puzzle time!"},
         }},
    };
}

}  // namespace nNotification
