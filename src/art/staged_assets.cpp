/*
 * Runs the pieces that fill one shared Assets object: inline in the calling thread, on a thread
 * for each first-stage piece, or on one worker for the whole rest. Calls that make or collect
 * pieces are serialised by mutex_; started_mutex_ covers just the list of first-stage futures, so
 * progress can be looked up while another call holds mutex_. Where both are needed, mutex_ is
 * taken first. The rest is not begun until the first stage has been collected.
 */
#include "art/staged_assets.h"

#include <chrono>

namespace art {

StagedAssets::StagedAssets(std::vector<Piece> first, std::vector<Piece> rest, Rest how)
    : first_(std::move(first)), rest_(std::move(rest)), how_(how) {}

StagedAssets::~StagedAssets() {
    Wait();
}

void StagedAssets::Wait() {
    std::lock_guard<std::mutex> lock(mutex_);
    // wait() does not rethrow what a piece threw, as get() would; the destructor relies on that.
    // The threads use `this`, so they must end before the members go.
    for (auto& w : first_workers_) w.wait();
    if (worker_.valid()) worker_.wait();
}

void StagedAssets::StartFirst() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (how_ != Rest::OnThread || first_made_ || !first_workers_.empty()) return;
    std::lock_guard<std::mutex> started(started_mutex_);
    // The lambda keeps a reference into first_, so that vector must not change while the threads
    // run. The futures are shared because FirstPiece and MakeFirst may both collect the same one.
    for (const Piece& piece : first_)
        first_workers_.push_back(
            std::async(std::launch::async, [this, &piece] { piece(*assets_); }).share());
}

void StagedAssets::MakeFirst() {
    if (first_made_) return;
    if (first_workers_.empty()) {
        for (const Piece& piece : first_) piece(*assets_);
    } else {
        // If a piece threw, the list stays filled and first_made_ stays false, so a later call
        // throws again instead of taking the stage as made.
        for (auto& w : first_workers_) w.get();  // passes on what a piece threw
        std::lock_guard<std::mutex> started(started_mutex_);
        first_workers_.clear();
    }
    first_made_ = true;
}

void StagedAssets::MakeRest(size_t from) {
    for (size_t i = from; i < rest_.size(); ++i) rest_[i](*assets_);
}

const Assets& StagedAssets::First() {
    std::lock_guard<std::mutex> lock(mutex_);
    MakeFirst();
    return *assets_;
}

const Assets& StagedAssets::FirstPiece(size_t index) {
    // The future is copied under the lock and waited on after it is released, so clearing the list
    // elsewhere does not disturb this wait.
    std::shared_future<void> piece;
    {
        std::lock_guard<std::mutex> started(started_mutex_);
        if (index < first_workers_.size()) piece = first_workers_[index];
    }
    // Not valid when no threads were started, when they have already been collected, or when the
    // index is past the end.
    if (!piece.valid()) return First();
    piece.get();
    return *assets_;
}

bool StagedAssets::FirstMade() {
    {
        std::lock_guard<std::mutex> started(started_mutex_);
        if (!first_workers_.empty()) {
            for (const auto& w : first_workers_)
                if (w.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
            return true;
        }
    }
    // Held by a First() that is making the stage: not made yet, and not worth waiting for.
    std::unique_lock<std::mutex> lock(mutex_, std::try_to_lock);
    return lock.owns_lock() && first_made_;
}

bool StagedAssets::Advance(double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    MakeFirst();
    if (done_) return true;
    if (how_ == Rest::OnThread) {
        if (!worker_.valid()) worker_ = std::async(std::launch::async, [this] { MakeRest(0); });
        if (worker_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            worker_.get();  // passes on what a piece threw
            done_ = true;
        }
        return done_;
    }
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    // The clock is read after a piece, so even a budget of 0 seconds makes one and the work moves
    // on with each call.
    do {
        if (next_ < rest_.size()) rest_[next_++](*assets_);
    } while (next_ < rest_.size() && Clock::now() < until);
    done_ = next_ == rest_.size();
    return done_;
}

bool StagedAssets::Made() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!done_ && first_made_ && worker_.valid() &&
        worker_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        worker_.get();
        done_ = true;
    }
    return done_;
}

std::shared_ptr<const Assets> StagedAssets::All() {
    std::lock_guard<std::mutex> lock(mutex_);
    MakeFirst();
    if (!done_) {
        if (worker_.valid()) {
            worker_.get();
        } else {
            // Carries on after the slices already made: with 3 of 8 done it runs pieces 3 to 7.
            MakeRest(next_);
            next_ = rest_.size();
        }
        done_ = true;
    }
    return assets_;
}

}  // namespace art
