// The plain form's first field takes the focus, and the page marks it.
'use strict';
document.getElementById('amount').focus();
performance.mark('first-input');
