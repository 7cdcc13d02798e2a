#pragma once

#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "art/assets.h"

namespace art {

// Makes one set of assets in two stages: the first as soon as it is asked for, the rest either
// on a worker thread or, where there are no threads, a slice at a time between frames. Each
// piece fills its own fields only, so the first stage's fields can be read while the worker
// fills the others; the rest's fields are read only through All().
class StagedAssets {
  public:
    using Piece = std::function<void(Assets&)>;
    enum class Rest { OnThread, InSlices };

    StagedAssets(std::vector<Piece> first, std::vector<Piece> rest, Rest how);
    ~StagedAssets();  // waits as Wait() does
    StagedAssets(const StagedAssets&) = delete;
    StagedAssets& operator=(const StagedAssets&) = delete;

    // Sets the first stage going, each piece on a thread of its own where there are threads, so
    // it is made while the caller does something else; First() then waits for it.
    void StartFirst();
    // The first stage, made on the first call. The rest's fields may still be empty: read only
    // those the first stage fills.
    const Assets& First();
    // Piece `index` of the first stage, made: once StartFirst has set the stage going, waits for
    // that piece alone (get() passes on what it threw); before that, as First(). Read only the
    // fields that piece fills until First() has returned.
    const Assets& FirstPiece(size_t index);
    // Whether the whole first stage is made, without making or waiting for any of it.
    bool FirstMade();
    // True once every piece is made. Without threads it first makes pieces of the rest, at least
    // one and more while `seconds` have not gone by; with threads it starts the worker if need be
    // and looks.
    bool Advance(double seconds);
    // True once every piece is made; makes nothing, starts nothing.
    bool Made();
    // The whole set: waits for the worker, or makes what is left on this thread.
    std::shared_ptr<const Assets> All();
    // Waits for every thread this set has started; makes nothing, starts nothing.
    void Wait();

  private:
    void MakeFirst();  // with mutex_ held
    void MakeRest(size_t from);

    std::mutex mutex_;
    std::shared_ptr<Assets> assets_ = std::make_shared<Assets>();
    std::vector<Piece> first_, rest_;
    Rest how_;
    bool first_made_ = false;
    bool done_ = false;
    size_t next_ = 0;  // the next piece of the rest, made in slices
    std::future<void> worker_;
    // Written with both mutexes held, so FirstPiece can find a piece while a First() elsewhere
    // holds mutex_ waiting for the whole stage.
    std::mutex started_mutex_;
    std::vector<std::shared_future<void>> first_workers_;
};

}  // namespace art
