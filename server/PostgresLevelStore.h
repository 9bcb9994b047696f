#pragma once
// The uploaded levels in a PostgreSQL database that several servers share, beside the users. Each user's
// upload allowance is a row there, spent with one conditional update, so that it holds across servers.
#include <atomic>
#include <memory>

#include "server/LevelStore.h"
#include "server/PostgresAllowance.h"
#include "server/PostgresConnection.h"

namespace rubble::server {

class PostgresLevelStore final : public LevelStore {
  public:
    explicit PostgresLevelStore(std::shared_ptr<PgPool> pool) : pool_(std::move(pool)) {}

    UploadOutcome upload(std::string_view userId, std::string_view name, std::string_view text,
                         std::int64_t pieces, std::string_view lastUploadWord, std::int64_t nowUnix) override;
    void configureUploads(double perHour) override { uploadsPerHour_ = perHour; }
    bool allowUpload(std::string_view userId) override;
    LevelPage page(LevelOrder order, std::int64_t page, std::string_view prefix,
                   const std::optional<PageCursor>& cursor = std::nullopt) override;
    bool readOnly() const override { return refusedAsReadOnly_; }
    std::optional<std::string> download(std::int64_t id) override;
    bool setThumbnail(std::string_view userId, std::string_view name, std::string_view jpeg) override;
    std::optional<std::string> thumbnail(std::int64_t id) override;
    void bulkInsert(std::string_view userId, const std::vector<std::string>& names, std::string_view text,
                    std::int64_t pieces, std::int64_t firstUnix) override;

  private:
    std::shared_ptr<PgPool> pool_;
    std::atomic<double> uploadsPerHour_{0};
    std::atomic<bool> refusedAsReadOnly_{false};
};

}  // namespace rubble::server
