#pragma once
// `screwgame-headless --audit-layout`: every screen the shots know, staged in each language and
// screen shape, asked what a player would see wrong (see etc::LayoutAudit). One line per finding,
// "layout: SCREEN:LANGUAGE:WxH:OBJECT: PROBLEM", then "audit-layout: screens=N findings=M".
#include <string>
#include <vector>

namespace app {

struct LayoutAuditOptions {
    std::vector<std::string> languages;  // empty: all eight
    std::vector<std::string> screens;    // empty: every shot screen
};

// Every screen name `--shot --screen` takes, the live events' included.
std::vector<std::string> AuditedScreenNames();
// 0 when nothing is found, 1 otherwise (or when a screen cannot be staged).
int RunLayoutAudit(const LayoutAuditOptions& options);

}  // namespace app
