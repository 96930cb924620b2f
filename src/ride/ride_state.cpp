// The ride's static records.
#include "ride/ride_state.h"

RideStateRecord RideState;
RestoreStateRecord RestoreState;
