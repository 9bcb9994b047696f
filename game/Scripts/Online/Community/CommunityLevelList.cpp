#include "game/Scripts/Online/Community/CommunityLevelList.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/services/HttpService.h"
#include "engine/text/PlainText.h"
#include "game/Scripts/LevelBests.h"
#include "game/Scripts/Online/Community/CommunityLevelRow.h"
#include "game/Scripts/Online/OnlineServer.h"

namespace rubble {

void CommunityLevelList::Start() {
    load();
}

void CommunityLevelList::showNewest() {
    order_ = community::Order::Newest;
    page_ = 0;
    load();
}

void CommunityLevelList::showMostDownloaded() {
    order_ = community::Order::MostDownloaded;
    page_ = 0;
    load();
}

void CommunityLevelList::nextPage() {
    if (!more_) return;
    ++page_;
    load(nextCursor_);
}

void CommunityLevelList::previousPage() {
    if (page_ == 0) return;
    --page_;
    load(page_ == 0 ? std::nullopt : previousCursor_);  // the first page is asked afresh: it may have grown
}

void CommunityLevelList::Search() {
    search_ = searchField ? searchField->text() : std::string();
    page_ = 0;
    load();
}

void CommunityLevelList::tell(const std::string& message) {
    if (statusText) statusText->text = message;
}

void CommunityLevelList::clearRows() {
    if (GameObject* content = contentTransform.get())
        for (GameObject* row : content->children()) engine().destroy(*row);
    shown_ = 0;
}

void CommunityLevelList::load(std::optional<community::PageCursor> cursor) {
    nextCursor_.reset();
    previousCursor_.reset();
    tell("Loading...");
    clearRows();  // the old page goes at once: no row is pressed for a page that is no longer asked for
    if (Button* b = previousButton.get()) b->setInteractable(false);
    if (Button* b = nextButton.get()) b->setInteractable(false);
    startCoroutine(
        fetch(++generation_, OnlineServer::baseAddress() +
                                 community::withCursor(community::listPath(order_, page_, search_), cursor)));
}

Routine CommunityLevelList::fetch(int generation, std::string address) {
    HttpRequestPtr reply = HttpService::of(engine()).client().get(address);
    const WaitUntil replied{[request = reply.get()] { return request->done(); }};
    co_await replied;
    if (generation != generation_) co_return;  // a later page or search was asked for meanwhile

    std::optional<CommunityPage> page;
    if (!reply->failed()) page = community::parsePage(reply->text());
    clearRows();
    more_ = page && page->more;
    if (Button* b = previousButton.get()) b->setInteractable(page_ > 0);
    if (Button* b = nextButton.get()) b->setInteractable(more_);
    if (pageText)
        pageText->text =
            "Page " + std::to_string(page_ + 1) +
            (order_ == community::Order::Newest ? " \xC2\xB7 newest first" : " \xC2\xB7 most downloaded") +
            (search_.empty() ? std::string() : " \xC2\xB7 names beginning with \"" + search_ + "\"");
    if (!page) {
        engine().log().warning("Community levels: " +
                               (reply->failed() ? reply->error() : printableText(reply->text(), 80)));
        tell(reply->failed() ? "The server could not be reached." : "The server's answer could not be read.");
        co_return;
    }
    nextCursor_ = community::cursorBeside(page->levels, order_, true);
    previousCursor_ = community::cursorBeside(page->levels, order_, false);
    tell(page->levels.empty() ? (search_.empty() ? "No levels shared yet." : "No levels found.") : "");
    GameObject* rowTemplate = this->rowTemplate.get();
    GameObject* content = contentTransform.get();
    if (!rowTemplate || !content) co_return;
    for (const CommunityLevelInfo& level : page->levels) {
        GameObject& row = engine().instantiate(*rowTemplate, content);
        row.setName(level.name);  // a scenario names a row's buttons by its level ("name/downloadLevel")
        if (GameObject* name = row.findChild("levelName"))
            if (Text* t = name->getComponent<Text>()) t->text = level.name;
        if (GameObject* details = row.findChild("details"))
            if (Text* t = details->getComponent<Text>())
                t->text = "by " + level.author + " \xC2\xB7 " + std::to_string(level.pieces) +
                          " pieces \xC2\xB7 " + community::uploadDate(level.uploadedAt) + " \xC2\xB7 " +
                          std::to_string(level.downloads) +
                          (level.downloads == 1 ? " download" : " downloads") +
                          LevelBests::rowNote(engine(), LevelBests::communityKey(std::to_string(level.id)));
        if (auto* r = row.getComponentInChildren<CommunityLevelRow>(true)) {
            r->levelId = level.id;
            r->levelName = level.name;
        }
        ++shown_;
    }
}

void CommunityLevelList::dumpFields(nlohmann::json& out) const {
    out["page"] = page_;
    out["order"] = order_ == community::Order::Newest ? "new" : "downloads";
    out["search"] = search_;
    out["more"] = more_;
    out["rows"] = shown_;
}

}  // namespace rubble
