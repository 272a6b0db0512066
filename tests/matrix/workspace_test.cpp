#include <gtest/gtest.h>

#include <functional>

#include "common/variant.h"
#include "matrix/determinant.h"
#include "matrix/element_wise.h"
#include "matrix/products.h"

namespace zem::matrix {
namespace {

/// The error that the operation raises, which must leave no block behind.
int ErrorWithoutLeak(const std::function<void()>& operation) {
  const int blocks = CountBlocks();
  int code = 0;
  try {
    operation();
  } catch (const RaisedError& error) {
    code = error.code;
  }
  EXPECT_EQ(CountBlocks(), blocks);
  return code;
}

TEST(Workspace, IsFreedOnEveryError) {
  gVariant = Variant::Zemwin;
  const Workspace a(5, 5);
  Workspace v(5, 1);
  v.isVector = true;
  SetToUnit(a);
  MultiplyByScalar(a, 1e200);
  AddScalar(v, 1e200);

  EXPECT_EQ(ErrorWithoutLeak([&] { Determinant(a); }), ERR_OVERFLOW);
  EXPECT_EQ(ErrorWithoutLeak([&] { QuadraticForm(v, a, v); }), ERR_OVERFLOW);
  EXPECT_EQ(ErrorWithoutLeak([&] { Multiply(a, a, a); }), ERR_OVERFLOW);

  // The copy of the first factor is granted, that of the second is not.
  FailAllocationAfter(1);
  EXPECT_EQ(ErrorWithoutLeak([&] { Multiply(a, a, a); }), ERR_EXEC_FORMAT);
}

}  // namespace
}  // namespace zem::matrix
