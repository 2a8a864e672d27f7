#pragma once

namespace kl::sorbital {

// The result codes of the component's functions: the numbers both the
// component and its wrapper speak.
enum Kod {
    S_OK = 0,
    S_EXCEPTION = 1,
    S_INDEX_OUT_OF_RANGE = 2,
    S_NO_DATA_TO_READ = 3,
    S_WEB_EXCEPTION = 4,
    S_NOT_IMPLEMENTED = 5,
    S_OPERATION_ABORTED = 6,
    S_KSEF_EXCEPTION = 7,
    S_SESSION_TOKEN_REQUIRED = 8,
    S_SERVICE_UNREACHABLE = 9,
};

} // namespace kl::sorbital
