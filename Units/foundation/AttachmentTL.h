#pragma once
// Types of the reservations' attachments and confirmations.

// The automatic-confirmation state, stored as its ordinal in ReservationMain.AutoConfirmed
// and Reservations.AutoConfirmed.
enum class TAutoConfirmed { acNotConfirmed, acConfirmed, acConfirmationError };
