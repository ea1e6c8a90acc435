/*
 * Plain data records that can list their own fields as text, so one tracker can send them all
 * without knowing their types. A caller fills in the members, then Visit walks them and turns each
 * enum into text through the matching Name overload, which looks it up with WireName. Three orders
 * have to stay in step by hand: the enum members, the texts in their Name list, and the Visit
 * calls that fix the order of the parameters.
 */
#pragma once
// The analytics event records. A record's fields, in order, become one event:
// the first kept value is the event name, every further kept field a text
// parameter named after the field. Enum values travel as their member names,
// exactly (leading underscores included); a field whose text is empty or exactly
// "NONE" is dropped. `Visit` hands each field's name and text to the tracker.
#include <initializer_list>
#include <string>

namespace Analytics {

// Uses the enum's number as an index, so the names must follow the declaration order, with members
// counting up from 0 without gaps. For example, LOSE_REASON::_bomb is 2 and picks the third text.
// The cast to an unsigned type turns a negative value into a huge one, so a single comparison
// covers both ends, and an unlisted value gives an empty text. The returned pointer outlives the
// temporary list because it points at a string literal.
template <typename E>
const char* WireName(E v, std::initializer_list<const char*> names) {
    size_t i = static_cast<size_t>(v);
    return i < names.size() ? names.begin()[i] : "";
}

// One record serves the start, revive and end of a level, and the fields left at their defaults
// drop out. A start at level 7 keeps only the event name, action_type "_start" and level "7".
struct Feature_LEVEL_STATUS {
    enum class EVENT_NAME { level_status };
    // NONE stands first so that it matches the first text in the list, and it doubles as the "not
    // set" default in the members below.
    enum class ACTION_TYPE { NONE, _start, _revive, _end };
    enum class REVIVE_REASON { NONE, _full, _bomb, _shutter, _ice };
    enum class LOSE_REASON { NONE, _full, _bomb, _shutter, _ice };
    enum class REVIVE_TYPE { NONE, _coin, _ads };
    enum class RESULT { NONE, _win, _lose };
    static const char* Name(EVENT_NAME v) { return WireName(v, {"level_status"}); }
    static const char* Name(ACTION_TYPE v) { return WireName(v, {"NONE", "_start", "_revive", "_end"}); }
    static const char* Name(REVIVE_REASON v) { return WireName(v, {"NONE", "_full", "_bomb", "_shutter", "_ice"}); }
    // These texts equal those of REVIVE_REASON, but the separate enum types let the overloads and
    // the two fields stay distinct.
    static const char* Name(LOSE_REASON v) { return WireName(v, {"NONE", "_full", "_bomb", "_shutter", "_ice"}); }
    static const char* Name(REVIVE_TYPE v) { return WireName(v, {"NONE", "_coin", "_ads"}); }
    static const char* Name(RESULT v) { return WireName(v, {"NONE", "_win", "_lose"}); }

    EVENT_NAME eventName = EVENT_NAME::level_status;
    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    std::string level;
    REVIVE_REASON revive_reason = REVIVE_REASON::NONE;
    REVIVE_TYPE revive_type = REVIVE_TYPE::NONE;
    RESULT result = RESULT::NONE;
    // Numbers are kept as text so that "not set" differs from zero: an empty duration is dropped,
    // while "0" is sent.
    std::string duration;
    LOSE_REASON lose_reason = LOSE_REASON::NONE;
    std::string remaining, remaining_target, booster_1, booster_2, booster_3, booster_4;

    // The visitor is called with both C strings and std::string values, so it must accept either
    // as its second argument.
    template <typename V>
    void Visit(V&& v) const {
        // Has to stay the first call, because the first kept value names the event; a field placed
        // above it would take over that role.
        v("eventName", Name(eventName));
        v("action_type", Name(action_type));
        v("level", level);
        v("revive_reason", Name(revive_reason));
        v("revive_type", Name(revive_type));
        v("result", Name(result));
        v("duration", duration);
        v("lose_reason", Name(lose_reason));
        v("remaining", remaining);
        v("remaining_target", remaining_target);
        v("booster_1", booster_1);
        v("booster_2", booster_2);
        v("booster_3", booster_3);
        v("booster_4", booster_4);
    }
};

// Coins moving in or out of the player's balance; the direction is in action_type, not in the sign
// of the amount.
struct Feature_COIN {
    enum class EVENT_NAME { coin };
    enum class ACTION_TYPE { NONE, _in, _out };
    static const char* Name(EVENT_NAME v) { return WireName(v, {"coin"}); }
    static const char* Name(ACTION_TYPE v) { return WireName(v, {"NONE", "_in", "_out"}); }

    EVENT_NAME eventName = EVENT_NAME::coin;
    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    // Despite its name, cost carries the amount for both directions, so a gain of 50 coins is
    // "_in" with cost "50".
    std::string placement, cost;

    template <typename V>
    void Visit(V&& v) const {
        v("eventName", Name(eventName));
        v("action_type", Name(action_type));
        v("placement", placement);
        v("cost", cost);
    }
};

// Follows the same in and out scheme as the coin record, with the kind of booster added as free
// text.
struct Feature_BOOSTER {
    enum class EVENT_NAME { booster };
    enum class ACTION_TYPE { NONE, _in, _out };
    static const char* Name(EVENT_NAME v) { return WireName(v, {"booster"}); }
    static const char* Name(ACTION_TYPE v) { return WireName(v, {"NONE", "_in", "_out"}); }

    EVENT_NAME eventName = EVENT_NAME::booster;
    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    std::string booster_type, placement;
    std::string amout;  // spelled so on the wire

    template <typename V>
    void Visit(V&& v) const {
        v("eventName", Name(eventName));
        v("action_type", Name(action_type));
        v("booster_type", booster_type);
        v("placement", placement);
        // The key must match the member's spelling, as reports are grouped by the text sent here.
        v("amout", amout);
    }
};

// Has no action field, so a record with both texts empty would still be sent as a bare event name.
struct Feature_IN_APP_PURCHASE {
    enum class EVENT_NAME { in_app_purchase };
    static const char* Name(EVENT_NAME v) { return WireName(v, {"in_app_purchase"}); }

    EVENT_NAME eventName = EVENT_NAME::in_app_purchase;
    std::string product_id, event_value_in_usd;

    template <typename V>
    void Visit(V&& v) const {
        v("eventName", Name(eventName));
        v("product_id", product_id);
        v("event_value_in_usd", event_value_in_usd);
    }
};

// Both enums default to NONE, so a button press needs action_type and button_name set or those
// parameters vanish.
struct Feature_BUTTON {
    enum class EVENT_NAME { button };
    enum class ACTION_TYPE { NONE, _tap };
    enum class BUTTON_NAME { NONE, _settings, _shop, _remove_ads };
    static const char* Name(EVENT_NAME v) { return WireName(v, {"button"}); }
    static const char* Name(ACTION_TYPE v) { return WireName(v, {"NONE", "_tap"}); }
    static const char* Name(BUTTON_NAME v) { return WireName(v, {"NONE", "_settings", "_shop", "_remove_ads"}); }

    EVENT_NAME eventName = EVENT_NAME::button;
    ACTION_TYPE action_type = ACTION_TYPE::NONE;
    BUTTON_NAME button_name = BUTTON_NAME::NONE;

    template <typename V>
    void Visit(V&& v) const {
        v("eventName", Name(eventName));
        v("action_type", Name(action_type));
        v("button_name", Name(button_name));
    }
};

// None of these enums has a NONE member, so the action, format and platform are sent even when the
// caller leaves them alone. An untouched record reads as a "request" for "inter", which means
// callers must set all three on purpose. The text fields stay optional.
struct Feature_AD_TRACK {
    enum class Event_Name { ad_track };
    enum class ACTION_NAME { request, load, load_fail, show, show_fail, click };
    enum class Ad_Format { inter, reward_ads, banner, open_ads };
    enum class Ad_Platform { ironSource, admob, AppLovin };
    static const char* Name(Event_Name v) { return WireName(v, {"ad_track"}); }
    static const char* Name(ACTION_NAME v) {
        return WireName(v, {"request", "load", "load_fail", "show", "show_fail", "click"});
    }
    static const char* Name(Ad_Format v) { return WireName(v, {"inter", "reward_ads", "banner", "open_ads"}); }
    // Upper and lower case are part of the wire text and follow the member names.
    static const char* Name(Ad_Platform v) { return WireName(v, {"ironSource", "admob", "AppLovin"}); }

    Event_Name eventName = Event_Name::ad_track;
    ACTION_NAME action_name = ACTION_NAME::request;
    Ad_Format ad_format = Ad_Format::inter;
    Ad_Platform ad_platform = Ad_Platform::ironSource;
    std::string ad_source, placement, status_internet, ad_unit_name, mediation_error_info, network_error_info;

    template <typename V>
    void Visit(V&& v) const {
        v("eventName", Name(eventName));
        v("action_name", Name(action_name));
        v("ad_format", Name(ad_format));
        v("ad_platform", Name(ad_platform));
        v("ad_source", ad_source);
        v("placement", placement);
        v("status_internet", status_internet);
        v("ad_unit_name", ad_unit_name);
        v("mediation_error_info", mediation_error_info);
        v("network_error_info", network_error_info);
    }
};

// Two enum names here differ only in case: Event_Name is the fixed analytics event, while
// EVENT_NAME is the in-game event it reports on. They feed the eventName and event_name fields,
// which are also two separate keys.
struct Feature_EVENTS_TRACK {
    enum class Event_Name { events_track };
    enum class ACTION_TYPE { start, action, end };
    enum class EVENT_NAME {
        win_streak,
        screw_collector,
        treasure_hunt,
        ice_quest,
        bowling_rumble,
        boat_race,
        mission_control,
        mission_pursuit,
        battle_pass,
        collection
    };
    // The star movements keep their leading underscore on the wire, unlike the other actions in
    // this list.
    enum class ACTION_NAME { impression, claim_reward, close_popup, open_pack, _in, _out, collected_set };
    // The lowercase "none" is not the dropped "NONE", so view_from is sent with that text.
    enum class VIEW_FROM { auto_, click_icon, none };
    static const char* Name(Event_Name v) { return WireName(v, {"events_track"}); }
    static const char* Name(ACTION_TYPE v) { return WireName(v, {"start", "action", "end"}); }
    static const char* Name(EVENT_NAME v) {
        return WireName(v, {"win_streak", "screw_collector", "treasure_hunt", "ice_quest", "bowling_rumble",
                            "boat_race", "mission_control", "mission_pursuit", "battle_pass", "collection"});
    }
    static const char* Name(ACTION_NAME v) {
        return WireName(v, {"impression", "claim_reward", "close_popup", "open_pack", "_in", "_out", "collected_set"});
    }
    // `auto` is a keyword here; its wire name is still "auto".
    static const char* Name(VIEW_FROM v) { return WireName(v, {"auto", "click_icon", "none"}); }

    Event_Name eventName = Event_Name::events_track;
    ACTION_TYPE action_type = ACTION_TYPE::start;
    // Without a NONE member, a record that forgets this field is counted under win_streak.
    EVENT_NAME event_name = EVENT_NAME::win_streak;
    ACTION_NAME action_name = ACTION_NAME::impression;
    VIEW_FROM view_from = VIEW_FROM::auto_;
    std::string placement, event_points, event_index, currency, value;

    template <typename V>
    void Visit(V&& v) const {
        v("eventName", Name(eventName));
        v("action_type", Name(action_type));
        v("event_name", Name(event_name));
        v("action_name", Name(action_name));
        v("view_from", Name(view_from));
        v("placement", placement);
        v("event_points", event_points);
        v("event_index", event_index);
        v("currency", currency);
        v("value", value);
    }
};

// Here the audience travels in a field called event_name, so its key is the same as in the events
// record though its set of values differs.
struct Feature_AUDIENCE_TRACK {
    enum class Event_Name { audience_track };
    // `switch` is a keyword as well, but this member's wire text keeps the underscore.
    enum class ACTION_NAME { start, _switch };
    enum class AUDIENCE_NAME { level_normal, level_hard };
    static const char* Name(Event_Name v) { return WireName(v, {"audience_track"}); }
    static const char* Name(ACTION_NAME v) { return WireName(v, {"start", "_switch"}); }
    static const char* Name(AUDIENCE_NAME v) { return WireName(v, {"level_normal", "level_hard"}); }

    Event_Name eventName = Event_Name::audience_track;
    ACTION_NAME action_name = ACTION_NAME::start;
    AUDIENCE_NAME event_name = AUDIENCE_NAME::level_normal;

    template <typename V>
    void Visit(V&& v) const {
        v("eventName", Name(eventName));
        v("action_name", Name(action_name));
        v("event_name", Name(event_name));
    }
};

// The voucher's steps from impression to purchase share this record; product_id can stay empty for
// the steps that involve no product, and is then dropped.
struct Feature_VOUCHER_TRACK {
    enum class EVENT_NAME { voucher_track };
    enum class ACTION_TYPE { start, action };
    enum class ACTION_NAME { impression, claim, click_icon_shop_now, purchase };
    // The multiplier is part of the name, so another multiplier needs a new member and a new text
    // at the same position.
    enum class VOUCHER_NAME { voucher_x2_reward, voucher_x3_reward };
    static const char* Name(EVENT_NAME v) { return WireName(v, {"voucher_track"}); }
    static const char* Name(ACTION_TYPE v) { return WireName(v, {"start", "action"}); }
    static const char* Name(ACTION_NAME v) {
        return WireName(v, {"impression", "claim", "click_icon_shop_now", "purchase"});
    }
    static const char* Name(VOUCHER_NAME v) { return WireName(v, {"voucher_x2_reward", "voucher_x3_reward"}); }

    EVENT_NAME eventName = EVENT_NAME::voucher_track;
    ACTION_TYPE action_type = ACTION_TYPE::start;
    ACTION_NAME action_name = ACTION_NAME::impression;
    VOUCHER_NAME voucher_name = VOUCHER_NAME::voucher_x2_reward;
    std::string product_id;

    template <typename V>
    void Visit(V&& v) const {
        v("eventName", Name(eventName));
        v("action_type", Name(action_type));
        v("action_name", Name(action_name));
        v("voucher_name", Name(voucher_name));
        v("product_id", product_id);
    }
};

// The milestone is in the event name itself, so each one arrives as an event of its own instead of
// a parameter value.
struct Feature_LEVEL_WIN {
    enum class EVENT_NAME { level_win_15, level_win_30, level_win_60, level_win_120, level_win_200 };
    // The last member is level_win_200 with value 4; inserting a milestone in the middle shifts
    // the later values, so the text must go in at the same place.
    static const char* Name(EVENT_NAME v) {
        return WireName(v, {"level_win_15", "level_win_30", "level_win_60", "level_win_120", "level_win_200"});
    }

    EVENT_NAME eventName = EVENT_NAME::level_win_15;
    int level = 0;

    template <typename V>
    void Visit(V&& v) const {
        v("eventName", Name(eventName));
        // As a number turned to text this is never empty, so even the default 0 would be sent as
        // "0".
        v("level", std::to_string(level));
    }
};

// These enums belong to no single record, so their Name overloads are free functions; inline lets
// several source files include them.
enum class USER_PROPERTIES_TYPE { unlock_level, audience, audience_level };
enum class USER_AUDIENCE_TYPE { ads_ads, ads_purchaser, blended, blended_ads, blended_purchaser, ads, no_info, iap };
enum class AUDIENCE_LEVEL { level_normal, level_hard };

inline const char* Name(USER_PROPERTIES_TYPE v) {
    return WireName(v, {"unlock_level", "audience", "audience_level"});
}
inline const char* Name(USER_AUDIENCE_TYPE v) {
    return WireName(
        v, {"ads_ads", "ads_purchaser", "blended", "blended_ads", "blended_purchaser", "ads", "no_info", "iap"});
}
// The same two texts as AUDIENCE_NAME in the audience record, so renaming a level means changing
// both lists.
inline const char* Name(AUDIENCE_LEVEL v) {
    return WireName(v, {"level_normal", "level_hard"});
}

// A user property: its name and its text value.
struct USER_PROPERTIES {
    // The name comes from a closed set while the value is free text, so an enum value has to be
    // turned to text before it is stored here.
    USER_PROPERTIES_TYPE user_properties = USER_PROPERTIES_TYPE::unlock_level;
    std::string value;
};

}  // namespace Analytics
