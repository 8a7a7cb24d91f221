#pragma once
// Where the native programs find their content and what version they report, when the build
// does not say (it passes both as definitions).
#ifndef BM_CONTENT_DIR
#define BM_CONTENT_DIR "content"
#endif
#ifndef BM_VERSION
#define BM_VERSION "0.0.0"
#endif
