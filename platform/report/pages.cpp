#include "platform/report/pages.h"

#include <mutex>
#include <set>

namespace report {

namespace {

const QString kNoName;

// Every name given so far, kept for the program's run; a set keeps its elements in place.
const QString* Kept(const QString& name) {
    if (name.isEmpty()) return &kNoName;
    static std::mutex guard;
    static std::set<QString> names;
    const std::lock_guard<std::mutex> lock(guard);
    return &*names.insert(name).first;
}

}  // namespace

ItemName::ItemName() : name_(&kNoName) {}

ItemName::ItemName(const QString& name) : name_(Kept(name)) {}

}  // namespace report
