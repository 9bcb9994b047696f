#pragma once
// The layout audit of what is on screen now, measured in the interface's font: as one table row with the
// broken rules under it (the scenario runner's `audit`), or as JSON (for a browser test to read).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/LayoutAudit.h"

namespace rubble {

class Engine;

// Audits the screen; false with `error` set when the interface font cannot be read.
bool auditScreen(const Engine& engine, LayoutAuditResult& result, std::string& error);
// "layout-audit | LABEL | WxH@S | N controls, least D dp | M texts, least T dp | pass" and a line a problem.
std::string layoutAuditText(const std::string& label, const Engine& engine, const LayoutAuditResult& result);
// {"screen": [w, h], "dpScale": s, "controls": n, "texts": m, "smallestTargetDp": d, "smallestTextDp": t,
//  "problems": [{"rule": ..., "object": ..., "detail": ...}]}
nlohmann::json layoutAuditJson(const Engine& engine, const LayoutAuditResult& result);

}  // namespace rubble
