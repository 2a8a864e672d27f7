#pragma once

// The libraries are built with hidden symbols; what a library offers to the
// others is marked with this.
#define KL_EXPORT __attribute__((visibility("default")))
