// Test-only control over the library's memory functions (ini/memory.h):
// counts the allocations made while armed and fails a chosen one, as a
// machine out of memory would. Test binaries link this in place of the real
// memory functions.
#ifndef BRINDOKA_TESTS_SUPPORT_ALLOCATION_FAULTS_H
#define BRINDOKA_TESTS_SUPPORT_ALLOCATION_FAULTS_H

namespace brindoka::testing {

// How memory runs out.
enum class FaultModel {
  // The failing-th allocation and every later one fail, as memory that has
  // run out stays out.
  FromThenOn,
  // Only the failing-th allocation fails; later ones succeed again, as when
  // one large request cannot be met while small ones still can. Catches code
  // that goes on after a failure as if nothing had happened.
  OnlyThatOne,
};

class AllocationFaults {
 public:
  // Counts allocations from now on and fails the failing-th one (1-based)
  // as the model says; failing 0 fails none.
  explicit AllocationFaults(long failing = 0,
                            FaultModel model = FaultModel::FromThenOn);
  ~AllocationFaults();
  AllocationFaults(const AllocationFaults&) = delete;
  AllocationFaults& operator=(const AllocationFaults&) = delete;

  // Allocations asked for since construction, failed ones included.
  long Count() const;
};

}  // namespace brindoka::testing

#endif
