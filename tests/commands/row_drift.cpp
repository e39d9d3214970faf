// A row must match its handler. Built once per case; every case but `matching` must be refused
// by the compiler with its own message (see CMakeLists.txt).
#include "commands/row.hpp"

namespace brovika::commands {
namespace {

struct WriteArgs {
    std::string key;
    std::string value;
};
struct OtherArgs {
    std::string key;
};

void handler(Call&, db::Database&, const WriteArgs&) {}

#if defined(DRIFT_matching)
constexpr Row kRow = row<&handler>("settings_set", Runs::serial, arg<&WriteArgs::key>("key"),
                                   arg<&WriteArgs::value>("value"));
#elif defined(DRIFT_other_record)
constexpr Row kRow = row<&handler>("settings_set", Runs::serial, arg<&OtherArgs::key>("key"),
                                   arg<&WriteArgs::value>("value"));
#elif defined(DRIFT_unbound_member)
constexpr Row kRow = row<&handler>("settings_set", Runs::serial, arg<&WriteArgs::key>("key"));
#elif defined(DRIFT_bound_twice)
constexpr Row kRow = row<&handler>("settings_set", Runs::serial, arg<&WriteArgs::key>("key"),
                                   arg<&WriteArgs::key>("value"));
#endif

}  // namespace

const Row* drift_row() { return &kRow; }

}  // namespace brovika::commands
