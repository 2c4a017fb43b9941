/*
 * Chooses the message by the error's dynamic type, so classes derived from the two tested types
 * match as well.
 */
#include <new>

#include "core/text/tovalune_error.h"
#include "ui/forms/application.h"

namespace tovalune {

std::string ExceptionMessage(const std::exception& error) {
    if (dynamic_cast<const TovaluneError*>(&error) != nullptr) return error.what();
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "メモリが足りません";
    return "予期しないエラーが発生しました";
}

}  // namespace tovalune
