#pragma once

namespace kalv::test
{

// Makes sure a QApplication exists for window tests (offscreen under CTest); call it in SetUp.
void ensureApplication();

} // namespace kalv::test
