#pragma once

// Work that the first frame of the main window waits for but that needs nothing of the window:
// reading the font configuration, and making the painter's gradient tables and the pool of threads
// it fills large areas with. Each runs once per process, on a thread of its own, while the
// application object and the window are built.
namespace kalv
{

// Before the application object: reads the font configuration.
void beginFontWarmUp();
// Once the application object exists: fills a gradient on an image of its own.
void beginPaintWarmUp();
// Waits for both; safe to call more than once and without a begin.
void finishWarmUp();

} // namespace kalv
