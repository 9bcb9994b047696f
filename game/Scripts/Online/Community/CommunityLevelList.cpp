/*
 * Shows one page of shared levels at a time and replaces it as the player changes order, page or
 * search. Those actions set order_, page_ or search_ and end in load, which empties the list and
 * starts fetch; fetch builds the rows from the reply and then starts fetchThumbnails. Requests can
 * overlap, so load raises generation_ and both routines compare their own number with it after
 * each wait, leaving the screen alone once they are outdated. The rows also use this class to show
 * messages and to confirm a report.
 */
#include "game/Scripts/Online/Community/CommunityLevelList.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/services/HttpService.h"
#include "engine/text/PlainText.h"
#include "engine/ui/PictureStore.h"
#include "game/Scripts/Online/Community/CommunityLevelRow.h"
#include "game/Scripts/Online/Community/ThumbnailJpeg.h"
#include "game/Scripts/Online/OnlineServer.h"

namespace rubble {

namespace {

// Newest leaves the switch by break, so the last return serves it and also any value that is not a
// named order. The escaped bytes are the UTF-8 form of the middle dot.
const char* orderCaption(community::Order order) {
    switch (order) {
        case community::Order::MostDownloaded:
            return " \xC2\xB7 most downloaded";
        case community::Order::Top:
            return " \xC2\xB7 most voted";
        case community::Order::Newest:
            break;
    }
    return " \xC2\xB7 newest first";
}

}  // namespace

void CommunityLevelList::Start() {
    if (GameObject* dialog = reportDialog.get()) dialog->setActive(false);
    load();
}

std::string CommunityLevelList::thumbnailName(std::int64_t levelId) {
    return std::string(PictureStore::kPrefix) + "community/" + std::to_string(levelId);
}

std::vector<CommunityLevelRow*> CommunityLevelList::rows() const {
    std::vector<CommunityLevelRow*> out;
    if (GameObject* content = contentTransform.get())
        for (GameObject* row : content->children())
            // The old page's rows stay children until the frame ends.
            if (!row->destroyPending())
                if (auto* r = row->getComponentInChildren<CommunityLevelRow>(true)) out.push_back(r);
    return out;
}

// Page numbers and cursors of one order mean nothing in another, so this goes back to page 0 and
// loads without a cursor. The search stays in force.
void CommunityLevelList::showOrder(community::Order order) {
    order_ = order;
    page_ = 0;
    load();
}

void CommunityLevelList::showNewest() {
    showOrder(community::Order::Newest);
}

void CommunityLevelList::showMostDownloaded() {
    showOrder(community::Order::MostDownloaded);
}

void CommunityLevelList::showTop() {
    showOrder(community::Order::Top);
}

void CommunityLevelList::askReport(CommunityLevelRow& row) {
    GameObject* dialog = reportDialog.get();
    if (!dialog) return;
    // The row is remembered rather than acted on, because the answer comes in a later click
    // through confirmReport or cancelReport. Both clear it again, so a stray confirm reports
    // nothing.
    reportRow_ = Ref<CommunityLevelRow>(&row);
    if (Text* question = reportQuestion.get())
        question->text = "Report '" + row.levelName +
                         "' as unfit for the community? Levels that several players report are hidden.";
    dialog->setActive(true);
}

void CommunityLevelList::confirmReport() {
    if (GameObject* dialog = reportDialog.get()) dialog->setActive(false);
    if (CommunityLevelRow* row = reportRow_.get()) row->sendReport();
    reportRow_ = Ref<CommunityLevelRow>();
}

void CommunityLevelList::cancelReport() {
    if (GameObject* dialog = reportDialog.get()) dialog->setActive(false);
    reportRow_ = Ref<CommunityLevelRow>();
}

void CommunityLevelList::nextPage() {
    if (!more_) return;
    // page_ moves before load because the request's address and, later, the page caption are both
    // made from it.
    ++page_;
    load(nextCursor_);
}

void CommunityLevelList::previousPage() {
    if (page_ == 0) return;
    --page_;
    load(page_ == 0 ? std::nullopt : previousCursor_);  // the first page is asked afresh: it may have grown
}

// The text is copied into search_ here, so typing on in the field changes neither the paging nor
// the caption until the next search.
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

// The cursor is taken by value on purpose: callers pass nextCursor_ or previousCursor_, and the
// first two lines reset both. A reference would be emptied before the address is built.
void CommunityLevelList::load(std::optional<community::PageCursor> cursor) {
    nextCursor_.reset();
    previousCursor_.reset();
    tell("Loading...");
    clearRows();  // the old page goes at once: no row is pressed for a page that is no longer asked for
    if (Button* b = previousButton.get()) b->setInteractable(false);
    if (Button* b = nextButton.get()) b->setInteractable(false);
    // Raising generation_ outdates every routine started earlier, whether it waits for a page or
    // for a thumbnail.
    startCoroutine(
        fetch(++generation_, OnlineServer::baseAddress() +
                                 community::withCursor(community::listPath(order_, page_, search_), cursor)));
}

Routine CommunityLevelList::fetch(int generation, std::string address) {
    HttpRequestPtr reply = HttpService::of(engine()).client().get(address);
    // reply lives in the coroutine's frame across the wait, which keeps the bare pointer captured
    // by the lambda valid.
    const WaitUntil replied{[request = reply.get()] { return request->done(); }};
    co_await replied;
    if (generation != generation_) co_return;  // a later page or search was asked for meanwhile

    // page stays empty for a failed request and for a reply that cannot be parsed. Both turn more_
    // off and take the same exit below; only the message and the log tell them apart.
    std::optional<CommunityPage> page;
    if (!reply->failed()) page = community::parsePage(reply->text(), order_);
    clearRows();
    more_ = page && page->more;
    if (Button* b = previousButton.get()) b->setInteractable(page_ > 0);
    if (Button* b = nextButton.get()) b->setInteractable(more_);
    // page_ counts from 0 and the caption from 1: page_ 1 in the newest order reads "Page 2 ·
    // newest first". It is written for a failed page too.
    if (pageText)
        pageText->text =
            "Page " + std::to_string(page_ + 1) + orderCaption(order_) +
            (search_.empty() ? std::string() : " \xC2\xB7 names beginning with \"" + search_ + "\"");
    if (!page) {
        engine().log().warning("Community levels: " +
                               (reply->failed() ? reply->error() : printableText(reply->text(), 80)));
        tell(reply->failed() ? "The server could not be reached." : "The server's answer could not be read.");
        co_return;
    }
    nextCursor_ = community::cursorBeside(page->levels, order_, true);
    previousCursor_ = community::cursorBeside(page->levels, order_, false);
    // An empty message wipes the "Loading..." that load put up.
    tell(page->levels.empty() ? (search_.empty() ? "No levels shared yet." : "No levels found.") : "");
    GameObject* rowTemplate = this->rowTemplate.get();
    GameObject* content = contentTransform.get();
    if (!rowTemplate || !content) co_return;
    for (const CommunityLevelInfo& level : page->levels) {
        GameObject& row = engine().instantiate(*rowTemplate, content);
        row.setName(level.name);  // a scenario names a row's buttons by its level ("name/downloadLevel")
        if (auto* r = row.getComponentInChildren<CommunityLevelRow>(true)) {
            r->show(level);
            if (const auto known = thumbnails_.find(level.id); known != thumbnails_.end() && known->second)
                r->showThumbnail(thumbnailName(level.id));
        }
        ++shown_;
    }
    // Set before the routine starts, so fetchingThumbnails is true from here on. With generation 3
    // it stays true until thumbnailsDone_ becomes 3, or until a newer load raises generation_.
    thumbnailsAsked_ = generation;
    startCoroutine(fetchThumbnails(generation));
}

// The ids are copied out first because rows can be destroyed during any of the waits. The test is
// for the presence of an entry, not its value, so levels known to have no picture are skipped as
// well.
Routine CommunityLevelList::fetchThumbnails(int generation) {
    std::vector<std::int64_t> wanted;
    for (const CommunityLevelRow* r : rows())
        if (!thumbnails_.count(r->levelId)) wanted.push_back(r->levelId);
    for (const std::int64_t id : wanted) {
        HttpRequestPtr reply = HttpService::of(engine()).client().get(OnlineServer::baseAddress() +
                                                                      community::thumbnailPath(id));
        const WaitUntil replied{[request = reply.get()] { return request->done(); }};
        co_await replied;
        if (reply->failed()) {
            // A level without a picture is answered 404: it keeps its placeholder. Anything else is asked
            // again with a later page.
            if (reply->status() == 404) thumbnails_[id] = false;
            if (generation != generation_)
                co_return;  // another page shows: its own routine asks for its rows
            continue;
        }
        const std::optional<thumbnail::DecodedPicture> picture = thumbnail::decodeJpeg(reply->text());
        if (!picture) {
            engine().log().warning("Thumbnail of level " + std::to_string(id) + " is not a small JPEG (" +
                                   std::to_string(reply->text().size()) + " bytes)");
            // Recorded as having no picture, so the same unreadable bytes are not fetched again
            // with every page.
            thumbnails_[id] = false;
            if (generation != generation_) co_return;
            continue;
        }
        // Stored before the generation test: a picture that arrives after the page has changed is
        // still kept for the level's return. An outdated routine thus finishes the one request it
        // had in flight and then stops.
        thumbnails_[id] =
            PictureStore::of(engine()).put(thumbnailName(id), picture->width, picture->height, picture->rgba);
        trimThumbnails();
        if (generation != generation_) co_return;
        // With the generation unchanged, this level's row is still on show and trimThumbnails has
        // spared its entry. The rows are looked up afresh, since pointers from before the wait may
        // be stale.
        if (thumbnails_[id])
            for (CommunityLevelRow* r : rows())
                if (r->levelId == id) r->showThumbnail(thumbnailName(id));
    }
    thumbnailsDone_ = generation;
}

// Only entries that hold a picture count towards the limit; each true adds 1 to kept. With 63
// stored, the walk removes three that are not on show, or fewer if it runs out of such entries. An
// entry is erased rather than set to false, because false would mean that the level has no picture
// and it would not be asked for again.
void CommunityLevelList::trimThumbnails() {
    std::size_t kept = 0;
    for (const auto& [id, stored] : thumbnails_) kept += stored;
    if (kept <= kKeptThumbnails) return;
    std::vector<std::int64_t> shown;
    for (const CommunityLevelRow* r : rows()) shown.push_back(r->levelId);
    // The oldest levels first (the lowest ids): a page seen long ago is asked for again if it comes back.
    for (auto it = thumbnails_.begin(); it != thumbnails_.end() && kept > kKeptThumbnails;) {
        if (it->second && std::find(shown.begin(), shown.end(), it->first) == shown.end()) {
            PictureStore::of(engine()).remove(thumbnailName(it->first));
            it = thumbnails_.erase(it);
            --kept;
        } else {
            ++it;
        }
    }
}

void CommunityLevelList::dumpFields(nlohmann::json& out) const {
    out["page"] = page_;
    out["order"] = order_ == community::Order::Newest           ? "new"
                   : order_ == community::Order::MostDownloaded ? "downloads"
                                                                : "top";
    // Counts stored pictures only, not levels found to have none.
    out["thumbnails"] =
        std::count_if(thumbnails_.begin(), thumbnails_.end(), [](const auto& t) { return t.second; });
    out["search"] = search_;
    out["more"] = more_;
    out["rows"] = shown_;
}

}  // namespace rubble
