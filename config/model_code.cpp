// Product ids to model codes.
#include "config/model_code.h"

#include "device/contract.h"

// Any product id other than the two matched below maps to MODEL_CODE_OTHER, whose value 0 sets no
// bit of the mask.
tModelCode ModelCodeFromProduct(uint32_t productId) {
    if (productId == kProductRefresh)
        return MODEL_CODE_REFRESH;
    if (productId == kProductLegacy)
        return MODEL_CODE_LEGACY;
    return MODEL_CODE_OTHER;
}

tModelCode ModelCodeOfArrival(bool hasMouse, uint32_t productId) {
    // A missing mouse wins over the product id, and an id of 0 reads as no mouse even when a mouse
    // is reported.
    if (!hasMouse || productId == 0)
        return MODEL_CODE_NO_MOUSE;
    return ModelCodeFromProduct(productId);
}
