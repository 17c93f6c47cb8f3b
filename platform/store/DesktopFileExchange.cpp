#include "platform/store/FileExchange.h"

namespace sluice {

// The desktop's files go by typed paths and the command line.
bool FileExchange::InBrowser() {
    return false;
}
bool FileExchange::Download(const std::string&, const std::string&) {
    return false;
}
bool FileExchange::Pick(std::size_t) {
    return false;
}
bool FileExchange::TakePicked(std::string&, std::string&) {
    return false;
}

}  // namespace sluice
