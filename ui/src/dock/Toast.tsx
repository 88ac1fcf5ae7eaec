import type { ToastState } from './useToast';

/** Always present, so screen readers hear each new launch message. */
export function Toast({ toast }: { toast: ToastState }) {
  return (
    <div className={toast.show ? 'ov-toast ov-show' : 'ov-toast'} role="status" aria-live="polite">
      <div className="ov-t-main">{toast.main}</div>
      {toast.sub !== '' && <div className="ov-t-sub">{toast.sub}</div>}
    </div>
  );
}
