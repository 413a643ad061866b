#pragma once
// An error that carries several inner errors (failed parallel or chained work).
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "sdk/foundation/components/Exceptions.h"

namespace Quorvin::SDK {

class AggregateException : public Exception {
public:
    /// An aggregate of the inner errors, in order.
    explicit AggregateException(std::vector<std::exception_ptr> inner,
                                const std::string& message = "One or more errors occurred.")
        : Exception(message), inner_(std::move(inner)) {}
    /// The inner errors, in order.
    const std::vector<std::exception_ptr>& InnerExceptions() const { return inner_; }

private:
    std::vector<std::exception_ptr> inner_;
};

}  // namespace Quorvin::SDK
