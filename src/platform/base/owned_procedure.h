#pragma once

#include "platform/base/far_memory.h"

namespace zem {

/// The address of a host function that must not outlive the object that it works on. Afterwards
/// the address gives 0, until another function is registered under it.
class OwnedProcedure {
 public:
  explicit OwnedProcedure(FarAddress address) : address_(address) {}
  OwnedProcedure(const OwnedProcedure&) = delete;
  ~OwnedProcedure();

  operator FarAddress() const { return address_; }

 private:
  FarAddress address_;
};

}  // namespace zem
