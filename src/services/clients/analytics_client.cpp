/*
 * Maps each dependency status to fixed text for the log.
 */
#include "services/clients/analytics_client.h"

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Catches a value outside the enumerators, such as a cast integer, so the result is never
    // null.
    return "UnavailableOther";
}
