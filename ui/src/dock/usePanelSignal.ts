import { useCallback, useEffect, useRef } from 'react';
import { dockSetPanel } from '../bridge/commands';

const ignore = () => {};

/**
 * Tells the backend when the window needs the panel thickness: once per change
 * of "any panel open". The returned function repeats an open state after the
 * backend revealed the dock, since a reveal lays the window out at ribbon
 * thickness and would clip a panel left open.
 */
export function usePanelSignal(anyPanel: boolean): () => void {
  const reported = useRef(false);

  useEffect(() => {
    if (anyPanel === reported.current) return;
    reported.current = anyPanel;
    dockSetPanel(anyPanel).catch(ignore);
  }, [anyPanel]);

  return useCallback(() => {
    if (reported.current) dockSetPanel(true).catch(ignore);
  }, []);
}
